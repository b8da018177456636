/*
 * Prints the events kept in the data folder's store as lines of JSON. Only events go to standard
 * output; notes and errors go to standard error, so the output can be piped into another program.
 */
#include "app/EventsListing.h"

#include <iostream>
#include <limits>

#include "app/GameSetup.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Json.h"
#include "platform/sqlite/SqliteEventStore.h"

int RunEventsListing(const RunOptions& options) {
    const engine::DataDir::Resolution folder = GameSetup::DataFolder(options);
    if (folder.source == engine::DataDir::Source::None) {
        std::cerr << "checkpoint: no data folder (use --data-dir DIR)\n";
        return 1;
    }
    const std::filesystem::path file = folder.path / engine::SqliteEventStore::kFileName;
    if (!std::filesystem::exists(file)) {
        // Having no store yet is an ordinary empty listing, hence exit code 0; a missing folder or
        // a store that will not open gives 1.
        std::cerr << "checkpoint: no events kept in " << folder.path.string() << "\n";
        return 0;
    }
    std::unique_ptr<engine::SqliteEventStore> store = engine::SqliteEventStore::OpenExisting(folder.path);
    if (!store) return 1;
    // The largest possible count means no limit.
    for (const engine::StoredEvent& event : store->Oldest(std::numeric_limits<std::size_t>::max()))
        std::cout << engine::DumpJson(event.AsJson()) << "\n";
    if (const std::uint64_t dropped = store->dropped())
        std::cerr << "checkpoint: " << dropped
                  << " older events were dropped to keep the store within its bound\n";
    return 0;
}

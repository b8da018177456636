// The real game killed with SIGKILL while the collector holds its answer to a batch, then started again
// on the same data folder with the collector answering. The collector tells the events apart by the id
// each carries in the batch (the store's own, which never names a later event), so "arrived twice" is
// the same id, and the same event, seen in two batches.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "FolderWait.h"
#include "UploadingGame.h"
#include "engine/sdk/StoredEvent.h"
#include "platform/sqlite/SqliteEventStore.h"

namespace {

using std::chrono::milliseconds;

// Bounds on waiting for the game: a run reaches its first batch, or gets everything across, well within.
constexpr milliseconds kPatience{30000};

// The events of these batches, in order of arrival.
std::vector<nlohmann::json> EventsIn(const std::vector<std::string>& batches) {
    std::vector<nlohmann::json> events;
    for (const std::string& line : batches) {
        const nlohmann::json batch = nlohmann::json::parse(line);
        for (const nlohmann::json& event : batch.at("events"))
            events.push_back(event);
    }
    return events;
}

std::vector<std::int64_t> Ids(const std::vector<nlohmann::json>& events) {
    std::vector<std::int64_t> ids;
    for (const nlohmann::json& event : events)
        ids.push_back(event.at("id").get<std::int64_t>());
    return ids;
}

// What the killed run left in the data folder: the ids of the events still kept, oldest first, and
// SQLite's verdict on the file.
struct LeftBehind {
    std::vector<std::int64_t> ids;
    std::string integrity;
};

LeftBehind ReadStore(const std::filesystem::path& data) {
    LeftBehind left;
    std::unique_ptr<engine::SqliteEventStore> store = engine::SqliteEventStore::OpenExisting(data);
    if (!store) return left;
    left.integrity = store->IntegrityCheck();
    for (const engine::StoredEvent& event : store->Oldest(std::numeric_limits<std::size_t>::max()))
        left.ids.push_back(event.id);
    return left;
}

// How many events the store of a running game holds.
std::size_t Kept(const std::filesystem::path& data) {
    const std::unique_ptr<engine::SqliteEventStore> store = engine::SqliteEventStore::OpenExisting(data);
    return store ? store->size() : 0;
}

// Whether the batches after the first `skipped` carry every one of `wanted`.
bool HasAllAfter(const std::vector<std::string>& batches, std::size_t skipped,
                 const std::vector<std::int64_t>& wanted) {
    if (batches.size() <= skipped) return false;
    const std::vector<std::int64_t> ids = Ids(EventsIn({batches.begin() + long(skipped), batches.end()}));
    const std::set<std::int64_t> seen(ids.begin(), ids.end());
    return std::all_of(wanted.begin(), wanted.end(), [&](std::int64_t id) { return seen.count(id) > 0; });
}

}  // namespace

TEST(EventUploadKilled, EveryEventArrivesAndOnlyTheBatchInFlightArrivesTwice) {
    DevServer server("slow-collect");
    ASSERT_FALSE(server.origin().empty());
    UploadingGame game(server);

    // The bot plays on while the first batch waits for its answer; the kill lands inside that wait.
    ASSERT_TRUE(game.Start({"--headless", "--autoplay", "--seed", "11"}));
    ASSERT_TRUE(server.AwaitCollected([](const auto& batches) { return !batches.empty(); }, kPatience))
        << game.Log();
    const std::vector<nlohmann::json> inFlight = EventsIn(server.Collected());
    // Killed once it has also recorded events that have not gone out yet.
    ASSERT_TRUE(FolderWait::Until(
        game.dataDir(), [&] { return Kept(game.dataDir()) > inFlight.size(); }, kPatience))
        << game.Log();
    ASSERT_TRUE(game.Kill()) << "the game ended before the kill:\n" << game.Log();
    ASSERT_EQ(server.Collected().size(), 1u) << "one request at a time, and that one unanswered";

    const LeftBehind left = ReadStore(game.dataDir());
    EXPECT_EQ(left.integrity, "ok");
    ASSERT_FALSE(left.ids.empty());
    // Nothing was ever answered, so every event recorded before the kill is still kept, the batch in
    // flight first, under the ids it went with.
    std::vector<std::int64_t> everyId;
    for (std::int64_t id = 1; id <= left.ids.back(); ++id)
        everyId.push_back(id);
    EXPECT_EQ(left.ids, everyId) << "the store lost events it had not had an answer for";
    const std::vector<std::int64_t> inFlightIds = Ids(inFlight);
    ASSERT_LE(inFlightIds.size(), left.ids.size());
    EXPECT_EQ(std::vector<std::int64_t>(left.ids.begin(), left.ids.begin() + long(inFlightIds.size())),
              inFlightIds);

    ASSERT_TRUE(server.Restart("none"));
    ASSERT_TRUE(game.Start({"--headless", "--frames", "100000000", "--seed", "12"}));
    EXPECT_TRUE(server.AwaitCollected([&](const auto& batches) { return HasAllAfter(batches, 1, everyId); },
                                      kPatience))
        << game.Log();
    game.Kill();

    // Each event recorded before the kill once, those of the batch in flight twice and the same both
    // times; what the second run recorded itself, once.
    std::map<std::int64_t, nlohmann::json> first;
    std::map<std::int64_t, int> arrivals;
    for (const nlohmann::json& event : EventsIn(server.Collected())) {
        const std::int64_t id = event.at("id").get<std::int64_t>();
        if (++arrivals[id] == 1)
            first[id] = event;
        else
            EXPECT_EQ(event, first[id]) << "a repeat that is not the same event";
    }
    std::map<std::int64_t, int> expected;
    for (const std::int64_t id : everyId)
        expected[id] = 1;
    for (const std::int64_t id : inFlightIds)
        expected[id] = 2;
    for (const auto& [id, count] : arrivals)
        if (id > everyId.back()) expected[id] = 1;
    EXPECT_EQ(arrivals, expected);
}

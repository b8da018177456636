#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/sdk/EventStore.h"

struct sqlite3;

namespace engine {

// The event store of a data folder: one SQLite database, "events.sqlite", in write-ahead-log mode, so
// a program killed in the middle of an append leaves either the whole event (with whatever it pushed
// out and the drop count) or none of it. Ids come from an ever-growing counter, so an uploader's ids
// never name a later event. A file that is not a readable database is put aside as
// "events.sqlite.damaged-N" and a new store started, so the game keeps recording.
class SqliteEventStore : public EventStore {
  public:
    static constexpr std::string_view kFileName = "events.sqlite";

    // The store in `folder`, made when missing; none, with the reason logged, when it cannot be had.
    static std::unique_ptr<SqliteEventStore> Open(const std::filesystem::path& folder, Limits limits = {});
    // The store already in `folder`, for reading; none when there is none or it cannot be read.
    static std::unique_ptr<SqliteEventStore> OpenExisting(const std::filesystem::path& folder);

    ~SqliteEventStore() override;

    bool Append(const StoredEvent& event) override;
    std::vector<StoredEvent> Oldest(std::size_t limit) override;
    std::size_t Remove(std::span<const std::int64_t> ids) override;
    std::size_t RemoveThrough(std::int64_t id) override;
    std::size_t size() override;
    std::uint64_t dropped() override;

    const std::filesystem::path& file() const { return file_; }
    // SQLite's own check of the file: "ok", or what is wrong.
    std::string IntegrityCheck();

  private:
    SqliteEventStore(sqlite3* db, std::filesystem::path file, Limits limits);

    static sqlite3* Connect(const std::filesystem::path& file, bool create, std::string& error);
    static std::unique_ptr<SqliteEventStore> Prepared(sqlite3* db, const std::filesystem::path& file,
                                                      Limits limits, std::string& error);
    static bool KeepAside(const std::filesystem::path& file);
    bool Execute(std::string_view sql);
    bool DropOldest(std::int64_t count);
    bool Commit(bool ok);
    void Warn(std::string_view what) const;

    sqlite3* db_;
    std::filesystem::path file_;
    Limits limits_;
};

}  // namespace engine

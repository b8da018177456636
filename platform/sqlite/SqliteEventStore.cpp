/*
 * Keeps events as rows of a SQLite table and a running count of lost ones in a second table. Open
 * and OpenExisting both go through Connect, which opens the file, and Prepared, which sets up
 * journal mode and tables and gives the connection to the new object. Append and Remove run their
 * statements between BEGIN IMMEDIATE and Commit, so the steps take effect together or not at all.
 * SQLite errors come back through return values, not exceptions.
 */
#include "platform/sqlite/SqliteEventStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"
#include "platform/sqlite/SqliteStatement.h"

namespace engine {

namespace {

constexpr int kMaxDamagedCopies = 3;
// Another copy of the game holding the file gets this long before an append gives up; a frame must
// not stall behind it.
constexpr int kBusyMilliseconds = 50;

// Safe to repeat on an existing store: the tables stay, and OR IGNORE leaves a drop count already
// there untouched. AUTOINCREMENT keeps SQLite from giving out the id of a deleted row again.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, sink TEXT NOT NULL, "
    "name TEXT NOT NULL, parameters TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "INSERT OR IGNORE INTO counters(name, value) VALUES('dropped', 0);";

// An extended result code carries its primary code in the low byte: 267 & 0xff is 11,
// SQLITE_CORRUPT, so finer variants of damage are caught too.
bool IsDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

SqliteEventStore::SqliteEventStore(sqlite3* db, std::filesystem::path file, Limits limits)
    : db_(db), file_(std::move(file)), limits_(limits) {}

SqliteEventStore::~SqliteEventStore() {
    sqlite3_close(db_);
}

std::unique_ptr<SqliteEventStore> SqliteEventStore::Open(const std::filesystem::path& folder, Limits limits) {
    const std::filesystem::path file = folder / kFileName;
    std::string error;
    for (int attempt = 0; attempt < 2; ++attempt) {
        sqlite3* db = Connect(file, true, error);
        if (!db) break;
        // SQLite opens files lazily, so Connect can succeed on a file that is no database; this is
        // the first statement that has to read it. Other errors, such as a locked file, go on to
        // Prepared and leave the file where it is.
        const int code = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (IsDamaged(code) && attempt == 0) {
            sqlite3_close(db);
            if (!KeepAside(file)) break;
            Log::Error("The event store " + file.string() + " was damaged; put it aside and began anew");
            continue;
        }
        if (auto store = Prepared(db, file, limits, error)) return store;
        break;
    }
    Log::Error("No event store in " + folder.string() + ": " + error);
    return nullptr;
}

// Unlike Open, it neither creates a file nor puts a damaged one aside. The connection is still
// read-write, since Prepared sets the journal mode and adds tables that are not there.
std::unique_ptr<SqliteEventStore> SqliteEventStore::OpenExisting(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) return nullptr;
    std::string error;
    sqlite3* db = Connect(file, false, error);
    if (db) {
        if (auto store = Prepared(db, file, {}, error)) return store;
    }
    Log::Error("Cannot read the event store " + file.string() + ": " + error);
    return nullptr;
}

sqlite3* SqliteEventStore::Connect(const std::filesystem::path& file, bool create, std::string& error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails; it owns the message, so the
        // text is copied before the handle is closed. Only a failed allocation leaves db null,
        // which sqlite3_close accepts.
        error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyMilliseconds);
    return db;
}

// Takes over db in both outcomes: the returned store closes it in its destructor, and on failure
// it is closed here.
std::unique_ptr<SqliteEventStore> SqliteEventStore::Prepared(sqlite3* db, const std::filesystem::path& file,
                                                             Limits limits, std::string& error) {
    // Write-ahead logging keeps a half-written append out of the database until its commit record is
    // complete; NORMAL syncing then loses at most the last appends on a power cut, never the file.
    const bool ready = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                                    nullptr, nullptr) == SQLITE_OK &&
                       sqlite3_exec(db, std::string(kSchema).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ready) {
        error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<SqliteEventStore>(new SqliteEventStore(db, file, limits));
}

// Takes the first free number: with ".damaged-1" present the file becomes ".damaged-2". Once all
// three names are taken it refuses, and Open returns no store.
bool SqliteEventStore::KeepAside(const std::filesystem::path& file) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::filesystem::path target = file;
        target += ".damaged-" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(target, error)) continue;
        std::filesystem::rename(file, target, error);
        if (error) return false;
        // The log and index of the damaged file must not be replayed into the new one.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path companion = file;
            companion += suffix;
            std::filesystem::remove(companion, error);
        }
        return true;
    }
    return false;
}

bool SqliteEventStore::Append(const StoredEvent& event) {
    const bool fits = Fits(event, limits_) && limits_.maxEvents > 0;
    // Taking the write lock at the start keeps other writers from adding rows between the
    // counting, dropping and inserting.
    if (!Execute("BEGIN IMMEDIATE")) return false;
    bool ok = true;
    if (fits) {
        const std::int64_t held = std::int64_t(size());
        // Leaves one place for the new event. With maxEvents 100 and 100 rows held, room is 99 and
        // one row goes; with 120 rows held, after the limit was lowered, 21 go.
        const std::int64_t room = std::int64_t(limits_.maxEvents) - 1;
        if (held > room) ok = DropOldest(held - room);
        SqliteStatement insert(db_, "INSERT INTO events(time, sink, name, parameters) VALUES(?, ?, ?, ?)");
        insert.Bind(1, std::int64_t(event.time.time_since_epoch().count()))
            .Bind(2, event.sink)
            .Bind(3, event.name)
            .Bind(4, event.ParametersText());
        ok = ok && insert.Run();
    } else {
        Warn("refused an event of " + std::to_string(event.name.size()) + " characters named \"" +
             event.name.substr(0, 40) + "\": larger than the store allows");
        SqliteStatement count(db_, "UPDATE counters SET value = value + 1 WHERE name = 'dropped'");
        ok = count.Run();
    }
    // Commit has to stand on the left: with fits first, a refused event would skip it, losing its
    // drop count and leaving the transaction open, so that the next BEGIN would fail.
    return Commit(ok) && fits;
}

bool SqliteEventStore::DropOldest(std::int64_t count) {
    SqliteStatement drop(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)");
    SqliteStatement counted(db_, "UPDATE counters SET value = value + ? WHERE name = 'dropped'");
    // The left side of && finishes first, so sqlite3_changes reports the rows the DELETE just
    // removed, and the counter rises by that number rather than by the one asked for.
    return drop.Bind(1, count).Run() && counted.Bind(1, std::int64_t(sqlite3_changes(db_))).Run();
}

std::vector<StoredEvent> SqliteEventStore::Oldest(std::size_t limit) {
    std::vector<StoredEvent> events;
    SqliteStatement select(db_, "SELECT id, time, sink, name, parameters FROM events ORDER BY id LIMIT ?");
    // A larger limit would turn negative in the cast, and SQLite reads a negative LIMIT as no
    // limit.
    const auto bounded = std::int64_t(std::min<std::size_t>(limit, std::numeric_limits<std::int64_t>::max()));
    select.Bind(1, bounded);
    while (select.Step()) {
        StoredEvent& event = events.emplace_back();
        event.id = select.Integer(0);
        event.time = EventTime(std::chrono::milliseconds(select.Integer(1)));
        event.sink = select.Text(2);
        event.name = select.Text(3);
        // With exceptions off, broken text gives a discarded value, which is not an object, so the
        // event is still returned, with its default parameters.
        auto parameters = nlohmann::ordered_json::parse(select.Text(4), nullptr, false);
        if (parameters.is_object()) event.parameters = std::move(parameters);
    }
    if (select.failed()) Warn("could not read events: " + std::string(sqlite3_errmsg(db_)));
    return events;
}

// All or nothing: one failed delete rolls back the whole list and returns 0. Ids that are gone or
// repeated add nothing; with rows 4 and 5 stored, the ids 4, 4, 9 give 1.
std::size_t SqliteEventStore::Remove(std::span<const std::int64_t> ids) {
    if (!Execute("BEGIN IMMEDIATE")) return 0;
    SqliteStatement remove(db_, "DELETE FROM events WHERE id = ?");
    std::size_t removed = 0;
    bool ok = true;
    for (const std::int64_t id : ids) {
        // SQLite rejects new bindings on a statement that has been stepped and not reset.
        remove.Reset();
        ok = remove.Bind(1, id).Run();
        if (!ok) break;
        removed += std::size_t(sqlite3_changes(db_));
    }
    return Commit(ok) ? removed : 0;
}

std::size_t SqliteEventStore::RemoveThrough(std::int64_t id) {
    SqliteStatement remove(db_, "DELETE FROM events WHERE id <= ?");
    if (!remove.Bind(1, id).Run()) {
        Warn("could not remove events: " + std::string(sqlite3_errmsg(db_)));
        return 0;
    }
    return std::size_t(sqlite3_changes(db_));
}

std::size_t SqliteEventStore::size() {
    SqliteStatement count(db_, "SELECT COUNT(*) FROM events");
    return count.Step() ? std::size_t(count.Integer(0)) : 0;
}

// Covers events refused by Append and rows pushed out by DropOldest; Remove and RemoveThrough
// leave the count alone.
std::uint64_t SqliteEventStore::dropped() {
    SqliteStatement read(db_, "SELECT value FROM counters WHERE name = 'dropped'");
    return read.Step() ? std::uint64_t(read.Integer(0)) : 0;
}

std::string SqliteEventStore::IntegrityCheck() {
    SqliteStatement check(db_, "PRAGMA integrity_check");
    std::string result;
    while (check.Step())
        result += (result.empty() ? "" : "; ") + check.Text(0);
    return check.failed() ? sqlite3_errmsg(db_) : result;
}

bool SqliteEventStore::Execute(std::string_view sql) {
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Warn(std::string(sql) + " failed: " + sqlite3_errmsg(db_));
    return false;
}

// Ends the transaction on both paths. A COMMIT that fails on a busy file leaves it open, so it is
// rolled back too; the result of ROLLBACK is ignored because SQLite may already have undone the
// transaction itself.
bool SqliteEventStore::Commit(bool ok) {
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (ok) Warn("could not commit: " + std::string(sqlite3_errmsg(db_)));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqliteEventStore::Warn(std::string_view what) const {
    Log::Warning("Event store " + file_.string() + ": " + std::string(what));
}

}  // namespace engine

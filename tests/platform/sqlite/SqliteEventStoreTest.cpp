// The data folder's event store across runs of the game: what it kept is there next time, a damaged
// file does not stop the recording, and a program killed in the middle of appending leaves a store
// that is whole, with no event half there and no drop uncounted.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "platform/sqlite/SqliteEventStore.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::SqliteEventStore;
using engine::StoredEvent;

StoredEvent Numbered(std::int64_t n) {
    StoredEvent event;
    event.time = engine::EventTime(std::chrono::milliseconds(1714521600000 + n));
    event.sink = "analytics";
    event.name = "Numbered";
    // Padding makes each append span several pages of the log, so a kill can land inside one.
    event.parameters = {{"n", n}, {"padding", std::string(1500, 'p')}};
    return event;
}

class SqliteEvents : public ::testing::Test {
  protected:
    engine::LogCapture log_;
    TempFolder folder_;
};

TEST_F(SqliteEvents, WhatWasKeptIsThereInTheNextRunWithItsDropCountAndIds) {
    std::int64_t newest = 0;
    {
        auto store = SqliteEventStore::Open(folder_.path(), {.maxEvents = 2});
        ASSERT_TRUE(store);
        for (int n = 0; n < 3; ++n)
            store->Append(Numbered(n));
        newest = store->Oldest(2)[1].id;
        store->RemoveThrough(newest);
        store->Append(Numbered(3));
    }
    auto again = SqliteEventStore::Open(folder_.path(), {.maxEvents = 2});
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), 1u);
    EXPECT_EQ(again->Oldest(1)[0].parameters["n"], 3);
    EXPECT_EQ(again->dropped(), 1u);
    again->Append(Numbered(4));
    EXPECT_GT(again->Oldest(2)[1].id, again->Oldest(1)[0].id);
    EXPECT_GT(again->Oldest(1)[0].id, newest);
}

TEST_F(SqliteEvents, ReadingAFolderWithoutAStoreMakesNone) {
    EXPECT_FALSE(SqliteEventStore::OpenExisting(folder_.path()));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / SqliteEventStore::kFileName));
}

TEST_F(SqliteEvents, ADamagedFileIsPutAsideAndANewStoreBegun) {
    std::ofstream(folder_.path() / SqliteEventStore::kFileName) << std::string(4096, 'x');
    auto store = SqliteEventStore::Open(folder_.path());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Append(Numbered(1)));
    EXPECT_EQ(store->size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "events.sqlite.damaged-1"));
    EXPECT_TRUE(log_.Contains("was damaged; put it aside", engine::LogLevel::Error));
}

TEST_F(SqliteEvents, AFolderThatCannotBeWrittenGivesNoStoreAndSaysWhy) {
    const std::filesystem::path file = folder_.path() / "not-a-folder";
    std::ofstream(file) << "x";
    EXPECT_FALSE(SqliteEventStore::Open(file));
    EXPECT_TRUE(log_.Contains("No event store in", engine::LogLevel::Error));
}

// A child that appends numbered events as fast as it can, numbering on from what the store holds, and
// says "+" on its pipe after each append has returned.
pid_t StartAppender(const std::filesystem::path& folder, int& progress) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        auto store = SqliteEventStore::Open(folder, {.maxEvents = 40});
        if (!store) ::_exit(3);
        for (std::int64_t n = std::int64_t(store->dropped() + store->size());; ++n) {
            if (!store->Append(Numbered(n))) ::_exit(4);
            if (::write(pipeEnds[1], "+", 1) != 1) ::_exit(5);
        }
    }
    ::close(pipeEnds[1]);
    progress = pipeEnds[0];
    return child;
}

TEST(SqliteEventsKilled, KilledMidAppendTheStoreIsWholeAndEveryReportedAppendIsThere) {
    TempFolder folder;
    std::mt19937 random(20261225);
    std::uint64_t reported = 0;
    for (int round = 0; round < 25; ++round) {
        int progress = -1;
        const pid_t child = StartAppender(folder.path(), progress);
        ASSERT_GT(child, 0);
        const int appends = std::uniform_int_distribution<int>(1, 30)(random);
        for (int seen = 0; seen < appends;) {
            pollfd ready{progress, POLLIN, 0};
            ASSERT_GT(::poll(&ready, 1, 30000), 0) << "the appender went silent";
            char marks[64];
            const ssize_t got = ::read(progress, marks, std::min<std::size_t>(sizeof marks, appends - seen));
            ASSERT_GT(got, 0) << "the appender stopped by itself";
            seen += int(got);
            reported += std::uint64_t(got);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(progress);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);

        engine::LogCapture log;
        auto store = SqliteEventStore::Open(folder.path(), {.maxEvents = 40});
        ASSERT_TRUE(store);
        EXPECT_EQ(store->IntegrityCheck(), "ok");
        // Numbered from 0 and dropped oldest first: the k-th kept is number dropped + k, so an append
        // whose event went in without its drop being counted, or the other way round, shows here.
        const std::vector<StoredEvent> events = store->Oldest(100);
        for (std::size_t k = 0; k < events.size(); ++k)
            ASSERT_EQ(events[k].parameters.value("n", std::int64_t(-1)), std::int64_t(store->dropped() + k))
                << "round " << round;
        EXPECT_GE(store->dropped() + store->size(), reported) << "an append that returned was lost";
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }
}

}  // namespace

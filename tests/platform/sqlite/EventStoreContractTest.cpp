// What every event store promises the sinks and the uploader, held against both the one in memory and
// the data folder's SQLite file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/sdk/MemoryEventStore.h"
#include "platform/sqlite/SqliteEventStore.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::EventStore;
using engine::EventTime;
using engine::StoredEvent;

// Each number gives a time of its own, 250 ms after the one before, and is also kept as the
// parameter "n", by which Numbers recognises the event later.
StoredEvent Event(int n, std::string sink = "analytics") {
    StoredEvent event;
    event.time = EventTime(std::chrono::milliseconds(1714521600000 + n * 250));
    event.sink = std::move(sink);
    event.name = "Event" + std::to_string(n);
    event.parameters = {{"n", n}, {"Level", std::to_string(n)}};
    return event;
}

// Boils a list down to its numbers, so one comparison checks both which events are there and their
// order. An event without "n" shows as -1.
std::vector<int> Numbers(const std::vector<StoredEvent>& events) {
    std::vector<int> numbers;
    for (const StoredEvent& event : events)
        numbers.push_back(event.parameters.value("n", -1));
    return numbers;
}

// Offers the same Make as OnDisk, which is all the shared fixture asks of a kind.
struct InMemory {
    std::unique_ptr<EventStore> Make(EventStore::Limits limits) {
        return std::make_unique<engine::MemoryEventStore>(limits);
    }
};

struct OnDisk {
    // Each test gets a folder of its own, so no events carry over from another test.
    TempFolder folder;
    std::unique_ptr<EventStore> Make(EventStore::Limits limits) {
        return engine::SqliteEventStore::Open(folder.path(), limits);
    }
};

template <class Kind>
class EventStoreContract : public ::testing::Test {
  protected:
    EventStore& Make(EventStore::Limits limits = {}) {
        store_ = kind_.Make(limits);
        // EXPECT and not ASSERT, because ASSERT needs a void function and this one returns a
        // reference.
        EXPECT_TRUE(store_);
        return *store_;
    }

    engine::LogCapture log_;
    // Declared before store_, so the store is destroyed, and its file closed, while the folder
    // still exists.
    Kind kind_;
    std::unique_ptr<EventStore> store_;
};

using Kinds = ::testing::Types<InMemory, OnDisk>;
// Runs each test below twice, once for each kind of store.
TYPED_TEST_SUITE(EventStoreContract, Kinds);

TYPED_TEST(EventStoreContract, KeepsEveryFieldInTheOrderAppendedUnderGrowingIds) {
    // The fixture is a template, so its members are reached through this->.
    EventStore& store = this->Make();
    StoredEvent social = Event(2, "social");
    // A fraction, a boolean, quotes and a two-byte UTF-8 letter show that values keep both type
    // and content through storage.
    social.parameters = {{"score", 12.5}, {"won", true}, {"text", "a \"quoted\" \xc3\xa9"}};
    ASSERT_TRUE(store.Append(Event(1)));
    ASSERT_TRUE(store.Append(social));
    ASSERT_TRUE(store.Append(Event(3, "attribution")));

    const std::vector<StoredEvent> events = store.Oldest(10);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_LT(events[0].id, events[1].id);
    EXPECT_LT(events[1].id, events[2].id);
    EXPECT_EQ(events[1].time, social.time);
    EXPECT_EQ(events[1].sink, "social");
    EXPECT_EQ(events[1].name, "Event2");
    EXPECT_EQ(events[1].parameters, social.parameters);
    EXPECT_EQ(events[2].sink, "attribution");
    // Oldest only reads: asking again gives the same events, and the size stays at 3.
    EXPECT_EQ(store.Oldest(2).size(), 2u);
    EXPECT_EQ(store.Oldest(2).back().id, events[1].id);
    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(store.dropped(), 0u);
}

TYPED_TEST(EventStoreContract, WhenFullTheOldestMakeRoomAndAreCounted) {
    // Seven events in a store for three push out 1 to 4, which makes the drop count 4.
    EventStore& store = this->Make({.maxEvents = 3});
    for (int n = 1; n <= 7; ++n)
        ASSERT_TRUE(store.Append(Event(n)));
    EXPECT_EQ(Numbers(store.Oldest(10)), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(store.dropped(), 4u);
}

TYPED_TEST(EventStoreContract, AnEventLargerThanTheBoundIsRefusedAndCounted) {
    EventStore& store = this->Make({.maxEvents = 10, .maxEventBytes = 200});
    ASSERT_TRUE(store.Append(Event(1)));
    StoredEvent huge = Event(2);
    // The text alone is 300 bytes, over the bound of 200. Refusing it must not push out the event
    // already kept, though the refused one still counts as dropped.
    huge.parameters["blob"] = std::string(300, 'x');
    EXPECT_FALSE(store.Append(huge));
    EXPECT_EQ(Numbers(store.Oldest(10)), (std::vector<int>{1}));
    EXPECT_EQ(store.dropped(), 1u);
}

TYPED_TEST(EventStoreContract, TextThatIsNotUtf8IsKeptRatherThanLost) {
    EventStore& store = this->Make();
    StoredEvent event = Event(1);
    // A lone 0xE9 byte is not valid UTF-8. It comes back as the replacement character U+FFFD, the
    // bytes EF BF BD, and the rest of the text is unharmed.
    event.parameters["raw"] = std::string("caf\xe9");
    ASSERT_TRUE(store.Append(event));
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.Oldest(1)[0].parameters["raw"], "caf\xef\xbf\xbd");
}

TYPED_TEST(EventStoreContract, AnUploadRemovesExactlyTheEventsItSent) {
    EventStore& store = this->Make();
    for (int n = 1; n <= 5; ++n)
        store.Append(Event(n));
    const std::vector<StoredEvent> batch = store.Oldest(3);
    // An event that came in while the batch was on its way stays, and so does one the batch skipped.
    store.Append(Event(6));
    // Names events 1 and 3 and one id that was never given out, so two are removed and the unknown
    // id is passed over.
    const std::vector<std::int64_t> sent = {batch[0].id, batch[2].id, 999999};
    EXPECT_EQ(store.Remove(sent), 2u);
    EXPECT_EQ(Numbers(store.Oldest(10)), (std::vector<int>{2, 4, 5, 6}));
    EXPECT_EQ(store.Remove(sent), 0u) << "sending the same batch twice removes nothing more";

    // The third event left is number 5, and the bound is inclusive, so 2, 4 and 5 go.
    EXPECT_EQ(store.RemoveThrough(store.Oldest(10)[2].id), 3u);
    EXPECT_EQ(Numbers(store.Oldest(10)), (std::vector<int>{6}));
    EXPECT_EQ(store.dropped(), 0u) << "what an upload removes was not dropped";
}

TYPED_TEST(EventStoreContract, IdsAreNeverGivenTwiceEvenAfterTheNewestIsRemoved) {
    EventStore& store = this->Make();
    store.Append(Event(1));
    store.Append(Event(2));
    const std::int64_t newest = store.Oldest(2)[1].id;
    // Empties the store, so an id worked out from the highest one still held would start over and
    // repeat. The next id must still be above newest.
    store.RemoveThrough(newest);
    store.Append(Event(3));
    EXPECT_GT(store.Oldest(1)[0].id, newest);
}

}  // namespace

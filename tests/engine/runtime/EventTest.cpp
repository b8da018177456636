/*
 * Pins down how an Event treats its listener list, above all when handlers change that list during
 * Invoke. Each case registers lambdas that append to a local vector, invokes the event and
 * compares the whole vector, so order, missing calls and extra calls all show up. AddListener
 * returns the token that RemoveListener later needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Event.h"

using namespace engine;

TEST(Event, CallsHandlersInOrderAndRemovesByToken) {
    Event<int> event;
    std::vector<std::string> calls;
    auto a = event.AddListener([&](int v) { calls.push_back("a" + std::to_string(v)); });
    auto b = event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    // Zero matches no listener, which lets a zero-initialised id stand for "not registered".
    EXPECT_FALSE(event.RemoveListener(0));
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.listenerCount(), 1u);
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(event.RemoveListener(b));
}

TEST(Event, HandlersMayChangeTheListWhileItIsBeingInvoked) {
    Event<> event;
    std::vector<std::string> calls;
    // The ids are declared first and captured by reference, because a handler's own token is known
    // only after AddListener has returned.
    Event<>::ListenerId once = 0, later = 0;
    bool added = false;
    once = event.AddListener([&] {
        calls.push_back("once");
        event.RemoveListener(once);  // the handler object being run must survive this
    });
    event.AddListener([&] {
        calls.push_back("adder");
        // The flag limits this to one addition; without it the second Invoke would register
        // another handler and the final count would be 3.
        if (!added) event.AddListener([&] { calls.push_back("added"); });
        added = true;
        event.RemoveListener(later);  // removed before its turn: not called
    });
    later = event.AddListener([&] { calls.push_back("later"); });

    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "adder"}));
    calls.clear();
    event.Invoke();  // the handler added last time runs now, after the ones before it
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "added"}));
    EXPECT_EQ(event.listenerCount(), 2u);
}

TEST(Event, ReentrantInvokeAndClearingMidway) {
    Event<int> event;
    std::vector<int> seen;
    event.AddListener([&](int depth) {
        seen.push_back(depth);
        // The nested call goes through the whole list before the outer one moves on, so 102 and
        // 202 come before 101.
        if (depth < 2) event.Invoke(depth + 1);
    });
    event.AddListener([&](int depth) {
        seen.push_back(100 + depth);
        if (depth == 0) event.RemoveAllListeners();
    });
    event.AddListener([&](int depth) { seen.push_back(200 + depth); });
    event.Invoke(0);
    // Depth 2 and 1 run fully inside depth 0's first handler; depth 0's second handler clears the rest.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 102, 202, 101, 201, 100}));
    EXPECT_EQ(event.listenerCount(), 0u);
}

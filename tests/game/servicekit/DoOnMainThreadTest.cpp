/*
 * Queues callbacks through the static DoOnMainThread calls, steps a world that holds the component
 * and checks what ran. The cases cover order within a frame, callbacks from a worker thread, the
 * per-frame limit and a callback that throws. A queued callback waits until Frame() steps the
 * world, so each test queues first and steps after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "servicekit/core/DoOnMainThread.h"

using vornex::DoOnMainThread;

namespace {

class MainThreadQueue : public ::testing::Test {
  protected:
    MainThreadQueue() { world->CreateObject("DoOnMainThread").AddComponent<DoOnMainThread>(); }
    void Frame() { world->Step(1.0 / 60.0); }

    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::vector<std::string> ran;
};

TEST_F(MainThreadQueue, ACallbackQueuedDuringAnotherRunsInTheSameFrame) {
    DoOnMainThread::QueueOnMainThread([this] {
        ran.push_back("first");
        DoOnMainThread::QueueOnMainThread([this] {
            ran.push_back("queued by first");
            DoOnMainThread::QueueOnMainThread([this] { ran.push_back("queued by that one"); });
        });
    });
    // Queued before the frame starts, so it stands ahead of anything "first" adds while running:
    // nested callbacks join the back of the queue.
    DoOnMainThread::QueueOnMainThread([this] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the call";
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued by first", "queued by that one"}));
    EXPECT_EQ(DoOnMainThread::pendingCount(), 0u);
}

TEST_F(MainThreadQueue, CallbacksFromOtherThreadsRunOnTheMainLoopInQueueOrder) {
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            DoOnMainThread::QueueOnMainThread([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all 200 callbacks are queued before the frame, and the two vectors need
    // no lock because the worker never touches them.
    worker.join();
    EXPECT_TRUE(order.empty());
    Frame();
    ASSERT_EQ(order.size(), 200u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(order[size_t(i)], i);
    for (std::thread::id id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadQueue, ACallbackThatKeepsQueueingItselfCannotFreezeTheFrame) {
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // Each run leaves one new callback behind, so the queue never empties and only the
        // per-frame limit ends the frame.
        DoOnMainThread::QueueOnMainThread(again);
    };
    DoOnMainThread::QueueOnMainThread(again);
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(runs, int(DoOnMainThread::kMaxPerFrame));
    EXPECT_TRUE(
        log.Contains("callbacks ran this frame; the rest wait for the next one", engine::LogLevel::Warning));
    Frame();
    EXPECT_EQ(runs, 2 * int(DoOnMainThread::kMaxPerFrame));

    // pendingCount() is static and can still be asked once the world is gone.
    world.reset();
    EXPECT_EQ(DoOnMainThread::pendingCount(), 0u) << "the game's end drops what nothing will run any more";
}

TEST_F(MainThreadQueue, AFailingCallbackIsLoggedAndTheRestStillRun) {
    engine::LogCapture log;
    // Queued ahead of "after", so the second callback runs only if the exception is caught per
    // callback.
    DoOnMainThread::QueueOnMainThread([] { throw std::runtime_error("bad reply"); });
    DoOnMainThread::QueueOnMainThread([this] { ran.push_back("after"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"after"}));
    EXPECT_TRUE(log.Contains("DoOnMainThread: a queued callback failed: bad reply", engine::LogLevel::Error));
}

}  // namespace

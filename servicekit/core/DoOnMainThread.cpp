/*
 * Any thread appends callbacks to one locked queue, and Update drains it on the main loop, taking
 * one task at a time. The lock is released before a task runs, so a callback can queue another
 * without deadlocking. Awake and OnDestroy count the live components, and the count decides when
 * leftovers are dropped.
 */
#include "servicekit/core/DoOnMainThread.h"

#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace vornex {

namespace {

struct TaskQueue {
    std::mutex lock;
    std::deque<std::function<void()>> tasks;
    int runners = 0;  // live DoOnMainThread components
};

TaskQueue& SharedQueue() {
    // A function-local static is built on first use, and the language makes that initialisation
    // thread-safe.
    static TaskQueue queue;
    return queue;
}

std::optional<std::function<void()>> TakeOldest() {
    TaskQueue& queue = SharedQueue();
    // The empty test and the removal share one lock, so two callers cannot take the same task.
    std::lock_guard guard(queue.lock);
    if (queue.tasks.empty()) return std::nullopt;
    std::function<void()> task = std::move(queue.tasks.front());
    queue.tasks.pop_front();
    return task;
}

void RunOne(const std::function<void()>& task) {
    try {
        task();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("DoOnMainThread: a queued callback failed: ") + error.what());
    } catch (...) {
        engine::Log::Error("DoOnMainThread: a queued callback failed");
    }
}

}  // namespace

void DoOnMainThread::QueueOnMainThread(std::function<void()> task) {
    // An empty function would throw when called, so it is not queued.
    if (!task) return;
    TaskQueue& queue = SharedQueue();
    std::lock_guard guard(queue.lock);
    queue.tasks.push_back(std::move(task));
}

// A snapshot: another thread may change the count as soon as the lock is released.
size_t DoOnMainThread::pendingCount() {
    TaskQueue& queue = SharedQueue();
    std::lock_guard guard(queue.lock);
    return queue.tasks.size();
}

void DoOnMainThread::Awake() {
    TaskQueue& queue = SharedQueue();
    std::lock_guard guard(queue.lock);
    ++queue.runners;
}

void DoOnMainThread::Start() {
    world().DontDestroyOnLoad(object());
}

void DoOnMainThread::Update() {
    RunQueued();
}

void DoOnMainThread::RunQueued() {
    for (size_t ran = 0; ran < kMaxPerFrame; ++ran) {
        std::optional<std::function<void()>> task = TakeOldest();
        if (!task) return;
        RunOne(*task);
    }
    // With 10,003 queued and none added, 10,000 run, the warning is logged and 3 wait. With
    // exactly 10,000 the queue ends empty and nothing is logged.
    if (pendingCount() > 0)
        engine::Log::Warning("DoOnMainThread: " + std::to_string(kMaxPerFrame) +
                             " callbacks ran this frame; the rest wait for the next one");
}

void DoOnMainThread::OnDestroy() {
    // With the last runner gone nothing would ever run what is left, and what it captured belongs to
    // the game that is ending. Dropped outside the lock: a capture's destructor may queue again.
    std::deque<std::function<void()>> dropped;
    TaskQueue& queue = SharedQueue();
    {
        std::lock_guard guard(queue.lock);
        // With two runners, the first to go leaves a count of 1 and the tasks stay; the second
        // reaches 0 and takes them out.
        if (--queue.runners == 0) dropped.swap(queue.tasks);
    }
}

}  // namespace vornex

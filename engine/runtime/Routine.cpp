/*
 * Passes control between nested coroutines of one task. Awaiting a child makes it the task's leaf
 * and jumps into it; its end jumps back to the parent. A wait registers the leaf with the runner,
 * which later resumes it there directly.
 */
#include "engine/runtime/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/runtime/RoutineRunner.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // Tested before the continuation, so a parent does not run on after its child threw or the
    // task was stopped.
    if (p.task && p.task->stopped) return std::noop_coroutine();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
    // Stops the whole task, parents included; the exception is not passed on to an awaiting
    // routine.
    if (task) task->stopped = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& p = child.promise();
    p.task = parent.promise().task;
    p.continuation = parent;
    if (p.task) p.task->leaf = child;
    return child;
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineTask* task = h.promise().task;
    if (!task) return;
    task->leaf = h;
    task->runner->Register(*task, request);
}

}  // namespace engine

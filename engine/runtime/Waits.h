#pragma once

#include "engine/runtime/Routine.h"

namespace engine {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, FixedStep, EndOfFrame, Task };

// What a suspended routine is waiting for; filled in by the awaitables below.
struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    uint64_t taskId = 0;
};

// Suspends the routine until its wait is over. Every wait resumes on a later phase than the one it
// was asked in, so a wait of zero seconds never resumes inside the call.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitForSeconds(double seconds) {
    return {{WaitKind::GameSeconds, seconds, 0}};
}
inline WaitAwaiter WaitForRealSeconds(double seconds) {
    return {{WaitKind::RealSeconds, seconds, 0}};
}
inline WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame, 0, 0}};
}
inline WaitAwaiter WaitForFixedUpdate() {
    return {{WaitKind::FixedStep, 0, 0}};
}
inline WaitAwaiter WaitForEndOfFrame() {
    return {{WaitKind::EndOfFrame, 0, 0}};
}
// Waits until a routine started elsewhere has finished or been stopped.
inline WaitAwaiter WaitForRoutine(RoutineHandle handle) {
    return {{WaitKind::Task, 0, handle.id()}};
}

}  // namespace engine

/*
 * Keeps the list of started routines and drives each from wait to wait. Start runs a routine to
 * its first wait, whose awaiter calls Register; Resume then checks each wait with Due and
 * continues the leaf. Stopping only sets a flag, and Sweep alone takes tasks off the list, so it
 * must not run inside Resume, which walks the list by index.
 */
#include "engine/runtime/RoutineRunner.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {
// Absorbs rounding in summed clocks: ten steps of 0.1 add up to slightly less than 1, which would
// otherwise delay a one-second wait by a frame.
constexpr double kTimeEpsilon = 1e-9;
}

RoutineRunner::~RoutineRunner() {
    Clear();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (owner.destroyCalled_ || !owner.object().activeInHierarchy()) {
        Log::Warning("Routine not started: \"" + owner.object().name() + "\" is inactive");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->runner = this;
    task->owner = owner.weak_from_this();
    task->root = std::move(routine);
    // Must be set before the first resume, since the awaiters find the task through the promise.
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    // The routine may start others and make the list reallocate; the task itself stays at this
    // address.
    RoutineTask* raw = task.get();
    tasks_.push_back(std::move(task));
    RoutineHandle handle(raw->id);
    raw->leaf.resume();
    return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& t : tasks_)
        if (t->id == handle.id()) t->stopped = true;
}

void RoutineRunner::StopAll(const Component& owner) {
    for (auto& t : tasks_)
        if (t->owner.lock().get() == &owner) t->stopped = true;
}

void RoutineRunner::StopInactive() {
    for (auto& t : tasks_) {
        if (t->finished || t->stopped) continue;
        auto owner = t->owner.lock();
        if (!owner || owner->destroyCalled_ || !owner->object().activeInHierarchy()) t->stopped = true;
    }
}

const RoutineTask* RoutineRunner::FindTask(uint64_t id) const {
    for (const auto& t : tasks_)
        if (t->id == id) return t.get();
    return nullptr;
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const RoutineTask* t = FindTask(handle.id());
    return t && !t->finished && !t->stopped;
}

size_t RoutineRunner::runningCount() const {
    return size_t(std::count_if(tasks_.begin(), tasks_.end(),
                                [](const auto& t) { return !t->finished && !t->stopped; }));
}

void RoutineRunner::Register(RoutineTask& task, const WaitRequest& request) {
    const Time& time = world_.time();
    task.wait = request;
    // Frame and tick are both stamped so Due can tell a later pass from the one in which the wait
    // began.
    task.requestFrame = time.frameCount;
    task.requestTick = tick_;
    task.wakeAt = (request.kind == WaitKind::RealSeconds ? time.unscaledTime : time.time) + request.seconds;
}

bool RoutineRunner::Due(const RoutineTask& task, Phase phase, uint64_t tick) const {
    const Time& time = world_.time();
    // Even a wait of zero seconds lasts until a later frame.
    bool laterFrame = time.frameCount > task.requestFrame;
    switch (task.wait.kind) {
        case WaitKind::None:
            return false;
        case WaitKind::GameSeconds:
            return phase == Phase::Update && laterFrame && time.time + kTimeEpsilon >= task.wakeAt;
        case WaitKind::RealSeconds:
            return phase == Phase::Update && laterFrame && time.unscaledTime + kTimeEpsilon >= task.wakeAt;
        case WaitKind::NextFrame:
            return phase == Phase::Update && laterFrame;
        case WaitKind::FixedStep:
            // Compares ticks, not frames, because one frame can hold several fixed steps: a wait
            // registered in tick 7 is not due in that pass but is in a fixed-step pass of tick 8.
            return phase == Phase::FixedStep && tick > task.requestTick;
        case WaitKind::EndOfFrame:
            return phase == Phase::EndOfFrame && tick > task.requestTick;
        // An id no longer in the list counts as ended, so waiting on a swept routine does not
        // hang.
        case WaitKind::Task:
            return phase == Phase::Update && tick > task.requestTick &&
                   !IsRunning(RoutineHandle(task.wait.taskId));
    }
    return false;
}

void RoutineRunner::Resume(Phase phase) {
    uint64_t tick = ++tick_;
    // Routines started while resuming ran up to their first wait already; they wait for a later phase.
    size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks_[i].get();
        if (task->finished || task->stopped || !Due(*task, phase, tick)) continue;
        // Checked per task because a routine resumed earlier in this pass may have deactivated the
        // owner; the lock also keeps the component alive during the resume.
        auto owner = task->owner.lock();
        if (!owner || owner->destroyCalled_ || !owner->object().activeInHierarchy()) {
            task->stopped = true;
            continue;
        }
        // Cleared before resuming, since the routine may register its next wait during that call.
        task->wait.kind = WaitKind::None;
        task->leaf.resume();
    }
}

void RoutineRunner::Sweep() {
    std::vector<std::unique_ptr<RoutineTask>> dead;
    for (auto& t : tasks_)
        if (t->finished || t->stopped) dead.push_back(std::move(t));
    // Drops the null slots left by the moves above.
    std::erase_if(tasks_, [](const auto& t) { return !t; });
    // Frames are destroyed after the list is consistent: a destructor may start or stop routines.
    dead.clear();
}

// Destroys the frames at once, so it must not be called from within a running routine.
void RoutineRunner::Clear() {
    for (auto& t : tasks_)
        t->stopped = true;
    Sweep();
}

}  // namespace engine

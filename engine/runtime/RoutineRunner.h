#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/runtime/Waits.h"

namespace engine {

class Component;
class World;

// The record of one started routine: its owner, its frame and what its innermost coroutine waits for.
struct RoutineTask {
    uint64_t id = 0;
    class RoutineRunner* runner = nullptr;
    std::weak_ptr<Component> owner;
    Routine root;
    std::coroutine_handle<> leaf;
    WaitRequest wait;
    double wakeAt = 0;
    int64_t requestFrame = 0;
    uint64_t requestTick = 0;
    bool finished = false;
    bool stopped = false;
};

// Resumes routines in the phases of the frame whose waits are over. A stopped routine is never
// resumed again; its frame is destroyed at the next sweep, never while it runs.
class RoutineRunner {
  public:
    enum class Phase { FixedStep, Update, EndOfFrame };

    explicit RoutineRunner(World& world) : world_(world) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    // Stops every routine whose owner is gone, destroyed or no longer active in the hierarchy.
    void StopInactive();
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const;

    void Resume(Phase phase);
    void Sweep();
    void Clear();

    void Register(RoutineTask& task, const WaitRequest& request);

  private:
    bool Due(const RoutineTask& task, Phase phase, uint64_t tick) const;
    const RoutineTask* FindTask(uint64_t id) const;

    World& world_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    uint64_t nextId_ = 1;
    uint64_t tick_ = 0;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <functional>

#include "engine/scene/Component.h"
#include "servicekit/core/InjectServiceAttribute.h"

namespace vornex {

// Runs callbacks handed in from any thread on the main loop. The queue is shared by the whole process
// and guarded by one lock, the kit's only lock; callbacks run outside it, oldest first, every frame
// until the queue is empty, so one queued during another runs in the same frame. A frame runs at
// most kMaxPerFrame of them, which only a callback that keeps queueing itself reaches: the rest wait
// for the next frame instead of freezing the game. A callback that throws is logged and the others
// still run. Created before every other service.
class DoOnMainThread : public engine::Component {
  public:
    static constexpr size_t kMaxPerFrame = 10000;

    static InjectServiceAttribute InjectService() {
        InjectServiceAttribute mark;
        mark.Order = -10000;
        return mark;
    }

    // Any thread.
    static void QueueOnMainThread(std::function<void()> task);
    static size_t pendingCount();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static void RunQueued();
};

}  // namespace vornex

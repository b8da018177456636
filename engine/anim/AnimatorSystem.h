#pragma once

#include <cstddef>
#include <vector>

#include "engine/runtime/FrameHook.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;

// Advances every enabled animator of the world once per frame in the Animate phase, in the order they
// were enabled. Animators enabled during the pass wait for the next frame.
class AnimatorSystem : public FrameHook {
  public:
    void Register(Animator& animator);
    void Unregister(const Animator& animator);
    size_t count() const;

    void OnPhase(FramePhase phase) override;

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine

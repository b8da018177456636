#pragma once

#include <cstdint>
#include <optional>

#include "engine/runtime/FrameHook.h"

namespace engine {
class World;
}

// Watches the screen manager's start-up preload from the outside, after every fixed step: the step on
// which it asked for the menu (the input blocker goes up for the first time then), and the steps on
// which a resource request was still in flight. The preload waits on one fixed step at a time, so the
// steps it spanned, less those it spent on a load that was not done yet, are its sequential
// fixed-step waits: the steps it would take if every request completed at once.
class PreloadWatch : public engine::FrameHook {
  public:
    explicit PreloadWatch(engine::World& world) : world_(world) {}

    // Fixed steps from the start of the run to the menu request; none while the preload runs.
    std::optional<uint64_t> menuRequestStep() const { return menuRequestStep_; }
    // Steps before the menu request on which some request was not done.
    uint64_t stepsWithLoadInFlight() const { return stepsWithLoadInFlight_; }
    std::optional<uint64_t> sequentialWaits() const;

    void OnPhase(engine::FramePhase phase) override;

  private:
    engine::World& world_;
    std::optional<uint64_t> menuRequestStep_;
    uint64_t stepsWithLoadInFlight_ = 0;
};

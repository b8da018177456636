#pragma once

#include <memory>

#include "engine/runtime/FrameHook.h"
#include "engine/runtime/World.h"

namespace engine {

// Where game code finds an outside SDK that runs on the main loop's pulse:
// world.Get<Service>().sdk(). Until a platform puts a real SDK in, it is the local stand-in, made on
// first use (a stand-in may read its settings asset, which a world that never uses the SDK has no
// reason to look for). Pulses the SDK once a frame, after the updates, with the real time that passed,
// so it keeps running while the game's time scale is turned down.
template <class Sdk, class StandIn>
class PulsedSdkService : public FrameHook {
  public:
    explicit PulsedSdkService(World& world) : world_(world) {}
    PulsedSdkService(const PulsedSdkService&) = delete;
    PulsedSdkService& operator=(const PulsedSdkService&) = delete;

    Sdk& sdk() {
        if (!sdk_) sdk_ = std::make_shared<StandIn>(world_);
        return *sdk_;
    }
    // None puts a fresh stand-in back, at the next use.
    void SetSdk(std::shared_ptr<Sdk> sdk) { sdk_ = std::move(sdk); }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Update || !sdk_) return;
        // Held for the call: a callback may swap the SDK out from under its own pulse.
        std::shared_ptr<Sdk> sdk = sdk_;
        sdk->Advance(world_.time().unscaledDeltaTime);
    }

  private:
    World& world_;
    std::shared_ptr<Sdk> sdk_;
};

}  // namespace engine

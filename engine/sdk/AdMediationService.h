#pragma once

#include <memory>

#include "engine/runtime/FrameHook.h"
#include "engine/sdk/AdMediation.h"

namespace engine {

class World;

// Where game code finds the ad-mediation SDK: world.Get<AdMediationService>().sdk(). Until a platform
// puts a real SDK in, it is the local stand-in. Pulses the SDK once a frame, after the updates, with
// the real time that passed, so ads keep playing while the game's time scale is turned down.
class AdMediationService : public FrameHook {
  public:
    explicit AdMediationService(World& world);
    ~AdMediationService() override;
    AdMediationService(const AdMediationService&) = delete;
    AdMediationService& operator=(const AdMediationService&) = delete;

    AdMediation& sdk() { return *shared(); }
    // For holders that must unsubscribe from the very SDK they subscribed to.
    const std::shared_ptr<AdMediation>& shared();
    // The SDK in place, or none while nothing has asked for one; never makes the stand-in.
    const AdMediation* current() const { return sdk_.get(); }
    // None puts the local stand-in back (a fresh one).
    void SetSdk(std::shared_ptr<AdMediation> sdk);

    void OnPhase(FramePhase phase) override;

  private:
    World& world_;
    std::shared_ptr<AdMediation> sdk_;
};

}  // namespace engine

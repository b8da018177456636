#include "engine/sdk/AdMediationService.h"

#include "engine/runtime/World.h"
#include "engine/sdk/LocalAdMediation.h"

namespace engine {

AdMediationService::AdMediationService(World& world) : world_(world) {}

AdMediationService::~AdMediationService() = default;

const std::shared_ptr<AdMediation>& AdMediationService::shared() {
    // Made on first use: the stand-in reads the clock, the build kind and the resources, which a
    // world that never shows an ad has no reason to set up.
    if (!sdk_) sdk_ = std::make_shared<LocalAdMediation>(world_);
    return sdk_;
}

void AdMediationService::SetSdk(std::shared_ptr<AdMediation> sdk) {
    sdk_ = std::move(sdk);
}

void AdMediationService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update || !sdk_) return;
    // Held for the call: a callback may swap the SDK out from under its own pulse.
    std::shared_ptr<AdMediation> sdk = sdk_;
    sdk->Advance(world_.time().unscaledDeltaTime);
}

}  // namespace engine

#include "engine/sdk/AttributionService.h"

#include "engine/runtime/World.h"
#include "engine/sdk/LocalAttribution.h"

namespace engine {

AttributionService::AttributionService(World& world) : world_(world) {}

AttributionService::~AttributionService() = default;

const std::shared_ptr<Attribution>& AttributionService::shared() {
    if (!sdk_) sdk_ = std::make_shared<LocalAttribution>(world_);
    return sdk_;
}

void AttributionService::SetSdk(std::shared_ptr<Attribution> sdk) {
    sdk_ = std::move(sdk);
}

void AttributionService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Update || !sdk_) return;
    // Held for the call: a callback may swap the SDK out from under its own pulse.
    std::shared_ptr<Attribution> sdk = sdk_;
    sdk->Advance(world_.time().unscaledDeltaTime);
}

}  // namespace engine

#pragma once

#include <memory>

#include "engine/runtime/FrameHook.h"
#include "engine/sdk/Attribution.h"

namespace engine {

class World;

// Where game code finds the attribution SDK: world.Get<AttributionService>().sdk(). Until a platform
// puts a real SDK in, it is the local stand-in. Pulses the SDK once a frame, after the updates, with
// the real time that passed.
class AttributionService : public FrameHook {
  public:
    explicit AttributionService(World& world);
    ~AttributionService() override;
    AttributionService(const AttributionService&) = delete;
    AttributionService& operator=(const AttributionService&) = delete;

    Attribution& sdk() { return *shared(); }
    const std::shared_ptr<Attribution>& shared();
    // None puts the local stand-in back (a fresh one).
    void SetSdk(std::shared_ptr<Attribution> sdk);

    void OnPhase(FramePhase phase) override;

  private:
    World& world_;
    std::shared_ptr<Attribution> sdk_;
};

}  // namespace engine

#pragma once

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/PulsedSdkService.h"

namespace engine {

// world.Get<AnalyticsSdkService>().sdk(): the analytics SDK, the local stand-in until a platform
// puts its own in.
class AnalyticsSdkService : public PulsedSdkService<AnalyticsSdk, LocalAnalyticsSdk> {
  public:
    using PulsedSdkService::PulsedSdkService;
};

}  // namespace engine

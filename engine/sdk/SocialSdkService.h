#pragma once

#include "engine/sdk/LocalSocialSdk.h"
#include "engine/sdk/PulsedSdkService.h"
#include "engine/sdk/SocialSdk.h"

namespace engine {

// world.Get<SocialSdkService>().sdk(): the social SDK, the local stand-in until a platform puts its
// own in.
class SocialSdkService : public PulsedSdkService<SocialSdk, LocalSocialSdk> {
  public:
    using PulsedSdkService::PulsedSdkService;
};

}  // namespace engine

#pragma once

#include "engine/scene/Component.h"

// The ads facade the game calls.
class AdsZABManager : public engine::Component {
  public:
    // Whether a rewarded video is ready to be shown; none is until the ad services are running.
    bool CheckRewardedVideo() const { return false; }
};

#pragma once

#include "servicekit/adunits/BannerPosition.h"

namespace vornex {

// The banner service as the game asks for it.
class IBannerAds {
  public:
    virtual ~IBannerAds() = default;

    virtual void LoadBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowBanner() = 0;
};

}  // namespace vornex

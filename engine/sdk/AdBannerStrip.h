#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/AdBannerPosition.h"

namespace engine {

class Button;
class World;

// The banner the local ad stand-in shows: a strip of the standard banner's height across the top or
// bottom of the screen, on a canvas of its own above the game's and below any full-screen ad. A tap
// on it is a click on the ad.
class AdBannerStrip : public Component {
  public:
    static constexpr int kSortOrder = 29000;

    static AdBannerStrip& Create(World& world, AdBannerPosition position, const std::string& placementName);

    AdBannerPosition position() const { return position_; }
    Button* button() const { return button_.get(); }

  private:
    void Build(const std::string& placementName);

    AdBannerPosition position_ = AdBannerPosition::Bottom;
    Ref<Button> button_;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/sdk/AdOverlayFrame.h"

namespace engine {

class Button;
class Image;
class Text;
class World;

// The full-screen interstitial the local ad stand-in shows: a black backdrop that swallows every
// touch, a picture that is the ad (a tap on it is a click), a countdown, and a close button that only
// appears once the countdown is over. Like the video overlay it sits above every canvas and owns the
// back key while it is up: a press can neither skip it nor reach the game beneath.
class AdInterstitialOverlay : public Component {
  public:
    static constexpr int kSortOrder = AdOverlayFrame::kSortOrder;

    static AdInterstitialOverlay& Create(World& world, const std::string& placementName);

    // `left` seconds before the player may close it; at zero the close button appears.
    void ShowCountdown(double left);

    Button* closeButton() const { return close_.get(); }
    Button* pictureButton() const { return picture_.get(); }
    bool closeOffered() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Build(const std::string& placementName);

    Ref<Button> close_;
    Ref<Button> picture_;
    Ref<Image> pictureImage_;
    Ref<Text> countdown_;
};

}  // namespace engine

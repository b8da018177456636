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

// The full-screen "video" the local ad stand-in plays: a black backdrop that swallows every touch, a
// picture that keeps changing so it reads as moving, the time left, a progress bar and a close button.
// It sits on a canvas above every other so the desktop renderer draws it over the game; headless runs
// build the same objects and nobody looks. The stand-in drives it; it only shows what it is told.
class AdVideoOverlay : public Component {
  public:
    // Above any canvas the game makes.
    static constexpr int kSortOrder = AdOverlayFrame::kSortOrder;

    // A new overlay on its own root object that survives scene loads.
    static AdVideoOverlay& Create(World& world, const std::string& placementName);

    // `elapsed` of `total` seconds of the video have played.
    void ShowProgress(double elapsed, double total);
    // The video is over and its reward granted.
    void ShowEndCard(const std::string& rewardText);

    Button* closeButton() const { return close_.get(); }
    // Tapping the picture is a click on the ad.
    Button* pictureButton() const { return picture_.get(); }
    const Text* countdown() const { return countdown_.get(); }
    const Image* progress() const { return progress_.get(); }

  protected:
    // The ad owns the back key while it is up, as the ad's own screen would on a phone; otherwise a
    // press would move the game on beneath a video that is still to pay out.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Build(const std::string& placementName);

    Ref<Button> close_;
    Ref<Button> picture_;
    Ref<Image> pictureImage_;
    Ref<Image> sweep_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
};

}  // namespace engine

/*
 * Puts the interstitial together from the shared overlay frame and drives its closing. Create
 * builds the root and the frame with the close button hidden; the owner then passes the remaining
 * time to ShowCountdown until that button appears. The back key is held from OnEnable to
 * OnDisable.
 */
#include "engine/sdk/AdInterstitialOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdOverlayFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

AdInterstitialOverlay& AdInterstitialOverlay::Create(World& world, const std::string& placementName) {
    Object& root = AdOverlayFrame::CreateRoot(world, "AdInterstitialOverlay");
    AdInterstitialOverlay& overlay = root.AddComponent<AdInterstitialOverlay>();
    overlay.Build(placementName);
    return overlay;
}

void AdInterstitialOverlay::Build(const std::string& placementName) {
    World& w = world();
    const AdOverlayFrame frame = AdOverlayFrame::Build(w, object(), placementName, AdOverlayFrame::kMargin);
    frame.pictureImage->SetColor(Color::FromBytes(40, 120, 200));
    pictureImage_ = frame.pictureImage;
    picture_ = frame.picture;
    countdown_ = frame.countdown;
    close_ = frame.close;
    // Hidden until ShowCountdown reaches zero, so at least one such call is needed before the ad
    // can be closed.
    frame.close->object().SetActive(false);
}

void AdInterstitialOverlay::OnEnable() {
    world().Get<Input>().HoldBack();
}

void AdInterstitialOverlay::OnDisable() {
    // Find gives null when there is no input left, as can happen at shutdown.
    if (Input* input = world().Find<Input>()) input->ReleaseBack();
}

void AdInterstitialOverlay::ShowCountdown(double left) {
    // Rounded up, so 0.2 s left still reads 1 and the button waits for the true zero; negative
    // time counts as zero.
    int seconds = int(std::ceil(std::max(0.0, left)));
    if (Text* countdown = countdown_.get())
        countdown->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "");
    if (Button* close = close_.get()) close->object().SetActive(seconds == 0);
}

bool AdInterstitialOverlay::closeOffered() const {
    const Button* close = close_.get();
    return close && close->object().activeSelf();
}

}  // namespace engine

/*
 * Plays a make-believe rewarded video on the shared overlay frame, adding a moving shine and a
 * progress bar. Create builds everything once; after that the overlay keeps no time of its own.
 * Its owner passes the elapsed and total seconds to ShowProgress, which derives bar, countdown,
 * colour and shine from them, and calls ShowEndCard when the video is over. The back key is held
 * while the component is enabled.
 */
#include "engine/sdk/AdVideoOverlay.h"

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

namespace {

constexpr float kMargin = AdOverlayFrame::kMargin;
constexpr float kBarHeight = 24.0f;
constexpr float kSweepWidth = 180.0f;

Object& Child(World& world, const char* name, Object& parent) {
    return AdOverlayFrame::Child(world, name, parent);
}

// Stretches across the parent's width, `height` tall, its lower edge `bottom` above the parent's.
void Strip(RectTransform& rect, float bottom, float height) {
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({kMargin, bottom}, {-kMargin, bottom + height});
}

// A slow walk round the colour wheel: the picture never holds still.
Color Hue(double seconds) {
    // Each channel swings between 0.05 and 0.65, so it stays within colour range. The phases lie
    // about a third of a turn apart, and a full round takes 2 pi / 0.9, about 7 seconds.
    auto channel = [seconds](double phase) { return float(0.35 + 0.3 * std::sin(seconds * 0.9 + phase)); };
    return {channel(0.0), channel(2.1), channel(4.2), 1.0f};
}

}  // namespace

AdVideoOverlay& AdVideoOverlay::Create(World& world, const std::string& placementName) {
    Object& root = AdOverlayFrame::CreateRoot(world, "AdVideoOverlay");
    AdVideoOverlay& overlay = root.AddComponent<AdVideoOverlay>();
    overlay.Build(placementName);
    return overlay;
}

void AdVideoOverlay::Build(const std::string& placementName) {
    World& w = world();
    Object& root = object();
    // The countdown sits above the progress bar.
    const AdOverlayFrame frame = AdOverlayFrame::Build(w, root, placementName, kMargin + kBarHeight + 20);
    frame.pictureImage->SetColor(Hue(0));
    pictureImage_ = frame.pictureImage;
    picture_ = frame.picture;
    countdown_ = frame.countdown;
    // Left active, unlike the interstitial's, so the button is there from the start.
    close_ = frame.close;

    Image& sweep = Child(w, "Sweep", frame.picture->object()).AddComponent<Image>();
    RectTransform& sweepRect = *sweep.rectTransform();
    sweepRect.SetAnchors({0, 0}, {0, 1});
    // With anchor and pivot on the left edge, the x set in ShowProgress is the distance from the
    // picture's left side to the shine's.
    sweepRect.SetPivot({0, 0.5f});
    sweepRect.SetSizeDelta({kSweepWidth, 0});
    sweep.SetColor(Color::White().WithAlpha(0.25f));
    sweep.SetRaycastTarget(false);
    // Behind the product's card: the shine plays on the video around it, never over its words.
    sweep.object().SetAsFirstSibling();
    sweep_ = &sweep;

    Image& track = Child(w, "ProgressTrack", root).AddComponent<Image>();
    Strip(*track.rectTransform(), kMargin, kBarHeight);
    track.SetColor(Color::White().WithAlpha(0.2f));
    track.SetRaycastTarget(false);
    // A child of the track filling it whole; the fill amount, not the width, shows the progress.
    Image& bar = Child(w, "Progress", track.object()).AddComponent<Image>();
    bar.rectTransform()->FillParent();
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    bar.SetColor(Color::FromBytes(255, 196, 0));
    bar.SetRaycastTarget(false);
    progress_ = &bar;
}

void AdVideoOverlay::OnEnable() {
    // Paired with ReleaseBack in OnDisable, so the hold ends when the overlay is disabled.
    world().Get<Input>().HoldBack();
}

void AdVideoOverlay::OnDisable() {
    // Found, not got: at shutdown the input may already be gone.
    if (Input* input = world().Find<Input>()) input->ReleaseBack();
}

void AdVideoOverlay::ShowProgress(double elapsed, double total) {
    // A total of zero or less counts as finished, which also avoids dividing by zero; elapsed time
    // past the end stays at 1.
    double fraction = total > 0 ? std::clamp(elapsed / total, 0.0, 1.0) : 1.0;
    if (Image* bar = progress_.get()) bar->SetFillAmount(float(fraction));
    if (Text* countdown = countdown_.get()) {
        // Rounded up: 12.3 s into a 30 s video leaves 17.7, shown as 18, and 0 appears only at the
        // very end.
        int left = int(std::ceil(std::max(0.0, total - elapsed)));
        countdown->SetText("Reward in " + std::to_string(left) + " s");
    }
    if (Image* picture = pictureImage_.get()) picture->SetColor(Hue(elapsed));
    if (Image* sweep = sweep_.get()) {
        // Crosses the picture once every two seconds.
        float across = float(std::fmod(elapsed, 2.0) / 2.0);
        RectTransform& rect = *sweep->rectTransform();
        // The shine's own width is taken off so that it stays inside: at 3 s across is 0.5, and a
        // picture 1000 wide gives x = 0.5 * 820 = 410. A missing parent or a narrow picture gives
        // 0.
        float width = rect.parentRect() ? rect.parentRect()->size().x : 0.0f;
        rect.SetAnchoredPosition({across * std::max(0.0f, width - kSweepWidth), 0});
    }
}

// Belongs after the last ShowProgress: another call would write the countdown over the reward text
// and reset the bar, while the shine would stay off.
void AdVideoOverlay::ShowEndCard(const std::string& rewardText) {
    if (Image* bar = progress_.get()) bar->SetFillAmount(1);
    if (Text* countdown = countdown_.get()) countdown->SetText(rewardText);
    if (Image* sweep = sweep_.get()) sweep->SetEnabled(false);
}

}  // namespace engine

#include "engine/sdk/AdVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kMargin = 40.0f;
constexpr float kBarHeight = 24.0f;
constexpr float kSweepWidth = 180.0f;
constexpr float kPictureGap = 200.0f;
constexpr glm::vec2 kCloseSize{220.0f, 110.0f};

Object& Child(World& world, const char* name, Object& parent) {
    Object& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

// Stretches across the parent's width, `height` tall, its lower edge `bottom` above the parent's.
void Strip(RectTransform& rect, float bottom, float height) {
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetOffsets({kMargin, bottom}, {-kMargin, bottom + height});
}

Text& Label(World& world, const char* name, Object& parent, std::string text, float size) {
    Text& label = Child(world, name, parent).AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(Color::White());
    return label;
}

// A slow walk round the colour wheel: the picture never holds still.
Color Hue(double seconds) {
    auto channel = [seconds](double phase) { return float(0.35 + 0.3 * std::sin(seconds * 0.9 + phase)); };
    return {channel(0.0), channel(2.1), channel(4.2), 1.0f};
}

}  // namespace

AdVideoOverlay& AdVideoOverlay::Create(World& world, const std::string& placementName) {
    Object& root = world.CreateObject("AdVideoOverlay");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    world.DontDestroyOnLoad(root);
    AdVideoOverlay& overlay = root.AddComponent<AdVideoOverlay>();
    overlay.Build(placementName);
    return overlay;
}

void AdVideoOverlay::Build(const std::string& placementName) {
    World& w = world();
    Object& root = object();

    Image& backdrop = Child(w, "Backdrop", root).AddComponent<Image>();
    backdrop.rectTransform()->FillParent();
    backdrop.SetColor(Color::Black());

    Object& picture = Child(w, "Picture", root);
    // Clear of the title and close button above and the countdown below.
    picture.GetComponent<RectTransform>()->SetOffsets({kMargin, kPictureGap}, {-kMargin, -kPictureGap});
    Image& pictureImage = picture.AddComponent<Image>();
    pictureImage.SetColor(Hue(0));
    pictureImage_ = &pictureImage;
    Button& pictureButton = picture.AddComponent<Button>();
    pictureButton.tintTransition = false;
    picture_ = &pictureButton;

    Image& sweep = Child(w, "Sweep", picture).AddComponent<Image>();
    RectTransform& sweepRect = *sweep.rectTransform();
    sweepRect.SetAnchors({0, 0}, {0, 1});
    sweepRect.SetPivot({0, 0.5f});
    sweepRect.SetSizeDelta({kSweepWidth, 0});
    sweep.SetColor(Color::White().WithAlpha(0.25f));
    sweep.SetRaycastTarget(false);
    sweep_ = &sweep;

    Text& title = Label(w, "Title", root, "Ad - " + placementName, 44);
    title.rectTransform()->SetAnchors({0, 1}, {1, 1});
    title.rectTransform()->SetOffsets({kMargin, -kMargin - 80}, {-kMargin - kCloseSize.x, -kMargin});

    Text& countdown = Label(w, "Countdown", root, "", 56);
    countdown.SetAlignment(Text::Alignment::MiddleCenter);
    Strip(*countdown.rectTransform(), kMargin + kBarHeight + 20, 90);
    countdown_ = &countdown;

    Image& track = Child(w, "ProgressTrack", root).AddComponent<Image>();
    Strip(*track.rectTransform(), kMargin, kBarHeight);
    track.SetColor(Color::White().WithAlpha(0.2f));
    track.SetRaycastTarget(false);
    Image& bar = Child(w, "Progress", track.object()).AddComponent<Image>();
    bar.rectTransform()->FillParent();
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    bar.SetColor(Color::FromBytes(255, 196, 0));
    bar.SetRaycastTarget(false);
    progress_ = &bar;

    Object& close = Child(w, "Close", root);
    close.GetComponent<RectTransform>()->Place(
        {1, 1}, {-kMargin - kCloseSize.x / 2, -kMargin - kCloseSize.y / 2}, kCloseSize);
    close.AddComponent<Image>().SetColor(Color::White().WithAlpha(0.3f));
    close_ = &close.AddComponent<Button>();
    Text& closeLabel = Label(w, "Label", close, "Close", 44);
    closeLabel.rectTransform()->FillParent();
    closeLabel.SetAlignment(Text::Alignment::MiddleCenter);
}

void AdVideoOverlay::OnEnable() {
    world().Get<Input>().HoldBack();
}

void AdVideoOverlay::OnDisable() {
    // Found, not got: at shutdown the input may already be gone.
    if (Input* input = world().Find<Input>()) input->ReleaseBack();
}

void AdVideoOverlay::ShowProgress(double elapsed, double total) {
    double fraction = total > 0 ? std::clamp(elapsed / total, 0.0, 1.0) : 1.0;
    if (Image* bar = progress_.get()) bar->SetFillAmount(float(fraction));
    if (Text* countdown = countdown_.get()) {
        int left = int(std::ceil(std::max(0.0, total - elapsed)));
        countdown->SetText("Reward in " + std::to_string(left) + " s");
    }
    if (Image* picture = pictureImage_.get()) picture->SetColor(Hue(elapsed));
    if (Image* sweep = sweep_.get()) {
        // Crosses the picture once every two seconds.
        float across = float(std::fmod(elapsed, 2.0) / 2.0);
        RectTransform& rect = *sweep->rectTransform();
        float width = rect.parentRect() ? rect.parentRect()->size().x : 0.0f;
        rect.SetAnchoredPosition({across * std::max(0.0f, width - kSweepWidth), 0});
    }
}

void AdVideoOverlay::ShowEndCard(const std::string& rewardText) {
    if (Image* bar = progress_.get()) bar->SetFillAmount(1);
    if (Text* countdown = countdown_.get()) countdown->SetText(rewardText);
    if (Image* sweep = sweep_.get()) sweep->SetEnabled(false);
}

}  // namespace engine

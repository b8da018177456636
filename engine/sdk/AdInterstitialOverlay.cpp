#include "engine/sdk/AdInterstitialOverlay.h"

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
constexpr float kPictureGap = 200.0f;
constexpr glm::vec2 kCloseSize{220.0f, 110.0f};

Object& Child(World& world, const char* name, Object& parent) {
    Object& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

Text& Label(World& world, const char* name, Object& parent, std::string text, float size) {
    Text& label = Child(world, name, parent).AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(Color::White());
    return label;
}

}  // namespace

AdInterstitialOverlay& AdInterstitialOverlay::Create(World& world, const std::string& placementName) {
    Object& root = world.CreateObject("AdInterstitialOverlay");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    world.DontDestroyOnLoad(root);
    AdInterstitialOverlay& overlay = root.AddComponent<AdInterstitialOverlay>();
    overlay.Build(placementName);
    return overlay;
}

void AdInterstitialOverlay::Build(const std::string& placementName) {
    World& w = world();
    Object& root = object();

    Image& backdrop = Child(w, "Backdrop", root).AddComponent<Image>();
    backdrop.rectTransform()->FillParent();
    backdrop.SetColor(Color::Black());

    Object& picture = Child(w, "Picture", root);
    picture.GetComponent<RectTransform>()->SetOffsets({kMargin, kPictureGap}, {-kMargin, -kPictureGap});
    Image& pictureImage = picture.AddComponent<Image>();
    pictureImage.SetColor(Color::FromBytes(40, 120, 200));
    pictureImage_ = &pictureImage;
    Button& pictureButton = picture.AddComponent<Button>();
    pictureButton.tintTransition = false;
    picture_ = &pictureButton;
    Text& pitch = Label(w, "Pitch", picture, "Play our other game!\nTap to see more", 64);
    pitch.rectTransform()->FillParent();
    pitch.SetAlignment(Text::Alignment::MiddleCenter);
    pitch.SetRaycastTarget(false);

    Text& title = Label(w, "Title", root, "Ad - " + placementName, 44);
    title.rectTransform()->SetAnchors({0, 1}, {1, 1});
    title.rectTransform()->SetOffsets({kMargin, -kMargin - 80}, {-kMargin - kCloseSize.x, -kMargin});

    Text& countdown = Label(w, "Countdown", root, "", 56);
    countdown.SetAlignment(Text::Alignment::MiddleCenter);
    countdown.rectTransform()->SetAnchors({0, 0}, {1, 0});
    countdown.rectTransform()->SetOffsets({kMargin, kMargin}, {-kMargin, kMargin + 90});
    countdown_ = &countdown;

    Object& close = Child(w, "Close", root);
    close.GetComponent<RectTransform>()->Place(
        {1, 1}, {-kMargin - kCloseSize.x / 2, -kMargin - kCloseSize.y / 2}, kCloseSize);
    close.AddComponent<Image>().SetColor(Color::White().WithAlpha(0.3f));
    close_ = &close.AddComponent<Button>();
    Text& closeLabel = Label(w, "Label", close, "Close", 44);
    closeLabel.rectTransform()->FillParent();
    closeLabel.SetAlignment(Text::Alignment::MiddleCenter);
    close.SetActive(false);
}

void AdInterstitialOverlay::OnEnable() {
    world().Get<Input>().HoldBack();
}

void AdInterstitialOverlay::OnDisable() {
    if (Input* input = world().Find<Input>()) input->ReleaseBack();
}

void AdInterstitialOverlay::ShowCountdown(double left) {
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

/*
 * Builds the placeholder banner as a small object tree: a root with its own canvas, a strip that
 * is both image and button, and a text label inside it. Create makes the root, adds this
 * component, stores the position and then calls Build, which lays the rest out from it. The button
 * is kept in a Ref, through which outside code can reach the tap target.
 */
#include "engine/sdk/AdBannerStrip.h"

#include "engine/runtime/World.h"
#include "engine/sdk/AdBannerSize.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInsets.h"
#include "engine/ui/Text.h"

namespace engine {

AdBannerStrip& AdBannerStrip::Create(World& world, AdBannerPosition position,
                                     const std::string& placementName) {
    Object& root = world.CreateObject("AdBanner");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    world.DontDestroyOnLoad(root);
    AdBannerStrip& strip = root.AddComponent<AdBannerStrip>();
    // Must come before Build, which reads position_ to choose both the edge and the inset.
    strip.position_ = position;
    strip.Build(placementName);
    return strip;
}

void AdBannerStrip::Build(const std::string& placementName) {
    World& w = world();
    Object& strip = w.CreateObject("Strip", &object());
    RectTransform& rect = strip.AddComponent<RectTransform>();
    // Anchor and pivot share this y, so the strip grows inward from its edge: downward from 1 at
    // the top, upward from 0 at the bottom.
    const float y = position_ == AdBannerPosition::Top ? 1.0f : 0.0f;
    rect.SetAnchors({0, y}, {1, y});
    rect.SetPivot({0.5f, y});
    rect.SetSizeDelta({0, AdBannerSize::kCanvasHeight});
    // Inside the device's safe area, as a phone's ad SDK places it: clear of a notch or a gesture bar.
    const ScreenInsets& insets = w.Get<ScreenInsets>();
    // y points up, so a top inset of 90 becomes -90. The insets are read once, here; a later
    // change does not move the strip.
    rect.SetAnchoredPosition(
        {0, position_ == AdBannerPosition::Top ? -insets.safeTop() : insets.safeBottom()});
    Image& image = strip.AddComponent<Image>();
    image.SetColor(Color::FromBytes(250, 250, 235));
    Button& button = strip.AddComponent<Button>();
    button.tintTransition = false;
    button_ = &button;

    Object& labelObject = w.CreateObject("Label", &strip);
    labelObject.AddComponent<RectTransform>().FillParent();
    Text& label = labelObject.AddComponent<Text>();
    label.SetText("Ad - " + (placementName.empty() ? std::string("Banner") : placementName) +
                  ": try our puzzle game!");
    label.SetFontSize(44);
    label.SetColor(Color::FromBytes(40, 40, 40));
    label.SetAlignment(Text::Alignment::MiddleCenter);
    // Lets a tap on the words reach the strip's button.
    label.SetRaycastTarget(false);
}

}  // namespace engine

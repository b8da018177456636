/*
 * Builds the object tree common to the full-screen ads. An overlay first calls CreateRoot, adds
 * its own component to that root, then calls Build, which hangs backdrop, picture, countdown and
 * close button under it. The returned frame holds plain pointers to components that live in the
 * world's objects, and the overlays copy them into Refs. Child and Label are the building blocks,
 * used by the product card as well.
 */
#include "engine/sdk/AdOverlayFrame.h"

#include <glm/vec2.hpp>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdProductCard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Height kept free above and below the picture. The close button ends 40 + 110 = 150 below the top
// edge, so it fits.
constexpr float kPictureGap = 180.0f;
constexpr glm::vec2 kCloseSize{220.0f, 110.0f};

}  // namespace

Object& AdOverlayFrame::CreateRoot(World& world, const char* name) {
    Object& root = world.CreateObject(name);
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = kSortOrder;
    world.DontDestroyOnLoad(root);
    return root;
}

Object& AdOverlayFrame::Child(World& world, const char* name, Object& parent) {
    Object& object = world.CreateObject(name, &parent);
    object.AddComponent<RectTransform>();
    return object;
}

Text& AdOverlayFrame::Label(World& world, const char* name, Object& parent, std::string text, float size) {
    Text& label = Child(world, name, parent).AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(Color::White());
    return label;
}

AdOverlayFrame AdOverlayFrame::Build(World& world, Object& root, const std::string& placementName,
                                     float countdownBottom) {
    AdOverlayFrame frame;
    // Created first so that the siblings added later are drawn over it.
    Image& backdrop = Child(world, "Backdrop", root).AddComponent<Image>();
    backdrop.rectTransform()->FillParent();
    backdrop.SetColor(Color::Black());

    Object& picture = Child(world, "Picture", root);
    // Clear of the title and close button above and the countdown below.
    RectTransform& pictureRect = *picture.GetComponent<RectTransform>();
    pictureRect.SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners these offsets act as insets: on a canvas 1080 wide
    // the picture runs from x = 40 to 1040.
    pictureRect.SetOffsets({kMargin, kPictureGap}, {-kMargin, -kPictureGap});
    frame.pictureImage = &picture.AddComponent<Image>();
    frame.picture = &picture.AddComponent<Button>();
    frame.picture->tintTransition = false;

    const AdProductCard::Product& product = AdProductCard::For(placementName);
    AdProductCard::Build(world, picture, product);
    Log::Info("Ad stand-in: " + placementName + " shows " + std::string(product.name));

    frame.countdown = &Label(world, "Countdown", root, "", 56);
    frame.countdown->SetAlignment(Text::Alignment::MiddleCenter);
    frame.countdown->rectTransform()->SetAnchors({0, 0}, {1, 0});
    // The line is 90 tall. A bottom of 40 puts it at 40 to 130, and the video's 84 at 84 to 174,
    // both below the picture's edge at 180. A larger countdownBottom than 90 would make them
    // overlap.
    frame.countdown->rectTransform()->SetOffsets({kMargin, countdownBottom},
                                                 {-kMargin, countdownBottom + 90});

    Object& close = Child(world, "Close", root);
    // Measured from the top right corner to the button's centre: 40 + 110 = 150 left and 40 + 55 =
    // 95 down, which leaves kMargin free on both sides.
    close.GetComponent<RectTransform>()->Place(
        {1, 1}, {-kMargin - kCloseSize.x / 2, -kMargin - kCloseSize.y / 2}, kCloseSize);
    close.AddComponent<Image>().SetColor(Color::White().WithAlpha(0.3f));
    frame.close = &close.AddComponent<Button>();
    Text& closeLabel = Label(world, "Label", close, "Close", 44);
    closeLabel.rectTransform()->FillParent();
    closeLabel.SetAlignment(Text::Alignment::MiddleCenter);
    return frame;
}

}  // namespace engine

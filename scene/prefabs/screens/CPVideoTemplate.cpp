/*
 * Builds the trailer overlay and leaves it hidden. The video image is a child of the title card
 * and starts inactive, so the card is what shows until the video is switched on over it. A
 * VideoPlayer on the root draws into that image, and the CPVideo beside it holds the player, both
 * titles and both buttons.
 */
#include "scene/prefabs/screens/CPVideoTemplate.h"

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "services/CPVideo.h"

namespace {

// A portrait frame of 9:16, since 630 / 9 and 1120 / 16 are both 70. The card and the video share
// it, so one covers the other exactly.
constexpr glm::vec2 kVideo{630.0f, 1120.0f};
constexpr glm::vec2 kClose{140.0f, 140.0f};

}  // namespace

engine::Object& CPVideoTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("CPVideo", parent, UiBuilder::kBackdrop);
    // The title card is what stays when the video cannot be had, so it fills the place of the video.
    engine::Image& card = ui.AddBox("Card", &root.object(), UiBuilder::kCentre, {0.0f, 80.0f}, kVideo,
                                    UiBuilder::kMuted.WithAlpha(0.35f));
    card.SetRaycastTarget(false);
    engine::Text& cardTitle = ui.AddLabel("CardTitle", &card.object(), "", UiBuilder::kCentre, {0.0f, 0.0f},
                                          {kVideo.x - 60.0f, 400.0f}, UiBuilder::kTitleSize);
    cardTitle.SetBold(true);
    engine::Image& video =
        ui.AddImage("Video", &card.object(), UiBuilder::kCentre, {0.0f, 0.0f}, kVideo, UiBuilder::kLight);
    // A clip of another shape is fitted inside the frame instead of stretched to it.
    video.SetPreserveAspect(true);
    video.SetRaycastTarget(false);
    video.object().SetActive(false);

    // The player sits on the root and not on the video object, which is inactive at this point.
    auto& player = root.object().AddComponent<engine::VideoPlayer>();
    player.target = &video;
    auto& screen = root.object().AddComponent<CPVideo>();
    screen.videoPlayer = &player;
    screen.cardTitle = &cardTitle;
    screen.gameTitle = &ui.AddLabel("Title", &root.object(), "", UiBuilder::kTop, {0.0f, -220.0f},
                                    {760.0f, 130.0f}, UiBuilder::kTitleSize);
    screen.gameTitle->SetBold(true);
    // Clear of the banner ad's strip along the bottom.
    screen.getIt = &ui.AddButton("GetIt", &root.object(), "GET IT", UiBuilder::kBottom, {0.0f, 330.0f},
                                 UiBuilder::kWideButton, UiBuilder::kGo, UiBuilder::kHeadingSize);
    screen.close = &ui.AddButton("Close", &root.object(), "X", {1.0f, 1.0f}, {-110.0f, -110.0f}, kClose,
                                 UiBuilder::kStop, UiBuilder::kHeadingSize);
    root.object().SetActive(false);
    return root.object();
}

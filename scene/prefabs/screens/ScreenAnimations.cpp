/*
 * Builds the animator controllers that the screen templates attach, each a new set of named states
 * with keyed tracks and timed events. Tracks reach their objects by child path and set only scale,
 * position or alpha; activating a hidden object is left to others. State names, paths and event
 * names are plain strings, so they have to match those used by the templates and the screens.
 */
#include "scene/prefabs/screens/ScreenAnimations.h"

#include <string>

#include "engine/anim/AnimationTrack.h"

namespace {

// Negative is downwards: a screen starts 240 below its place and rises into it.
constexpr float kSlideDistance = -240.0f;

// The keys sit at 0 and at the state's full duration, so the motion ends exactly with the state.
void ScaleTrack(engine::AnimatorState& state, const std::string& path, float from, float to) {
    state.AddTrack(engine::AnimationTrack::LocalScale(path))
        .Key(0.0, glm::vec3(from, from, 1.0f))
        .Key(state.duration(), glm::vec3(to, to, 1.0f));
}

// Writes the whole position, with x and z as 0, so it suits only content that rests at its
// parent's local origin; any other offset would be lost.
void SlideTrack(engine::AnimatorState& state, const std::string& path, float from, float to) {
    state.AddTrack(engine::AnimationTrack::LocalPosition(path))
        .Key(0.0, glm::vec3(0.0f, from, 0.0f))
        .Key(state.duration(), glm::vec3(0.0f, to, 0.0f));
}

}  // namespace

ScreenAnimations::Controller ScreenAnimations::Popup(const std::string& panel,
                                                     const std::string& closeEvent) {
    auto controller = std::make_shared<engine::AnimatorController>();
    ScaleTrack(controller->AddState("Open", kOpen), panel, 0.6f, 1.0f);
    engine::AnimatorState& close = controller->AddState("Close", kClose);
    ScaleTrack(close, panel, 1.0f, 0.0f);
    // Placed at the very end, 0.3, when the panel has already shrunk to nothing.
    if (!closeEvent.empty()) close.AddEvent(kClose, closeEvent);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Slide(const std::string& content) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Opening restores the scale too: the screen may be shown again after closing shrank it away.
    engine::AnimatorState& open = controller->AddState("Open", kOpen);
    SlideTrack(open, content, kSlideDistance, 0.0f);
    ScaleTrack(open, content, 0.9f, 1.0f);
    engine::AnimatorState& close = controller->AddState("Close", kClose);
    SlideTrack(close, content, 0.0f, kSlideDistance);
    ScaleTrack(close, content, 1.0f, 0.0f);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Loading(double closeSeconds) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // This state has no tracks, so looping it moves nothing.
    controller->AddState("Idle", 1.0).SetLooping();
    engine::AnimatorState& close = controller->AddState("Close", closeSeconds);
    close.AddTrack(engine::AnimationTrack::Float("", "alpha")).Key(0.0, 1.0f).Key(closeSeconds, 0.0f);
    ScaleTrack(close, "Content", 1.0f, 0.8f);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Vignette() {
    constexpr double kFlash = 0.6;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0.1).SetLooping();
    engine::AnimatorState& flash = controller->AddState("Vignate", kFlash);
    flash.SetNext("Idle");
    // The key at 0.59 holds full size through the fade and leaves the drop to 0 for the last 0.01;
    // without it the image would shrink all the way from 0.1 on. The flash ends at scale 0 and
    // alpha 0, and "Idle" has no tracks to change either.
    flash.AddTrack(engine::AnimationTrack::LocalScale())
        .Key(0.0, glm::vec3(0.9f, 0.9f, 1.0f))
        .Key(0.1, glm::vec3(1.0f))
        .Key(kFlash - 0.01, glm::vec3(1.0f))
        .Key(kFlash, glm::vec3(0.0f));
    flash.AddTrack(engine::AnimationTrack::Float("", "alpha"))
        .Key(0.0, 0.0f)
        .Key(0.1, 0.8f)
        .Key(kFlash, 0.0f);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Result(const std::string& content, const std::string& earnings,
                                                      const std::string& vaccine,
                                                      const std::string& funding) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState& open = controller->AddState("Open", kResultOpen);
    open.AddTrack(engine::AnimationTrack::LocalPosition(content))
        .Key(0.0, glm::vec3(0.0f, kSlideDistance, 0.0f))
        .Key(kOpen, glm::vec3(0.0f));
    for (size_t i = 0; i < kStarTimes.size(); ++i) {
        const double at = kStarTimes[i];
        // For the first star, at = 0.45: zero scale until 0.35, an overshoot to 1.25 at 0.45,
        // settled at 1 by 0.55. The last settles at 0.95, inside the state's 1.2. A new time needs
        // more than 0.1 before it and at least 0.1 after it.
        open.AddTrack(
                engine::AnimationTrack::LocalScale(earnings + "/StarSlot" + std::to_string(i + 1) + "/Star"))
            .Key(0.0, glm::vec3(0.0f, 0.0f, 1.0f))
            .Key(at - 0.1, glm::vec3(0.0f, 0.0f, 1.0f))
            .Key(at, glm::vec3(1.25f, 1.25f, 1.0f))
            .Key(at + 0.1, glm::vec3(1.0f));
        // Raised for all three stars, earned or not, since the controller knows only the times;
        // telling them apart is up to the handler.
        open.AddEvent(at, "StarSFX");
    }

    engine::AnimatorState& enter = controller->AddState("VaccineEnter", kVaccineEnter);
    ScaleTrack(enter, vaccine, 0.0f, 1.0f);
    enter.AddEvent(kVaccineEnter, "CheckVaccine");

    engine::AnimatorState& bar = controller->AddState("BarState", kBarState);
    // The same value at both ends pins the vaccine phase at full size, even if "VaccineEnter" was
    // cut short.
    ScaleTrack(bar, vaccine, 1.0f, 1.0f);
    // The card is fully up after 0.25 and then stands still until the event at 0.6.
    bar.AddTrack(engine::AnimationTrack::LocalScale(funding))
        .Key(0.0, glm::vec3(0.0f, 0.0f, 1.0f))
        .Key(kOpen, glm::vec3(1.0f));
    bar.AddEvent(kBarState, "RaycastTarget");
    return controller;
}

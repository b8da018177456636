/*
 * Builds the animator controllers for the screens out of named states and keyframe tracks. Each
 * call makes a new controller, which a template gives to its Animator. States are addressed by
 * name and tracks by object path, so both strings must match what the callers play and what the
 * templates build. The two helpers key a track at the start and end of its state, so a motion
 * always fills the state's duration.
 */
#include "ui/templates/ScreenAnimations.h"

#include "engine/anim/AnimationTrack.h"

namespace {

constexpr float kSlideDistance = -240.0f;

// Only x and y change; z stays 1.
void ScaleTrack(engine::AnimatorState& state, const std::string& path, float from, float to) {
    state.AddTrack(engine::AnimationTrack::LocalScale(path))
        .Key(0.0, glm::vec3(from, from, 1.0f))
        .Key(state.duration(), glm::vec3(to, to, 1.0f));
}

// The keys set the whole position, so x and z are held at 0 and the animated object has to be one
// that rests there.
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
    // The event sits at the very end of the closing, when the panel has shrunk to nothing; an
    // empty name adds none.
    if (!closeEvent.empty()) close.AddEvent(kClose, closeEvent);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Slide(const std::string& content) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // Opening restores the scale too: the screen may be shown again after closing shrank it away.
    engine::AnimatorState& open = controller->AddState("Open", kOpen);
    // Starts 240 units below the resting place and rises to it; closing runs the same path
    // backwards.
    SlideTrack(open, content, kSlideDistance, 0.0f);
    ScaleTrack(open, content, 0.9f, 1.0f);
    engine::AnimatorState& close = controller->AddState("Close", kClose);
    SlideTrack(close, content, 0.0f, kSlideDistance);
    ScaleTrack(close, content, 1.0f, 0.0f);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Loading(double closeSeconds) {
    auto controller = std::make_shared<engine::AnimatorController>();
    // A looping state without tracks: it holds the screen unchanged until Close is played.
    controller->AddState("Idle", 1.0).SetLooping();
    engine::AnimatorState& close = controller->AddState("Close", closeSeconds);
    // Fades over the caller's duration while the content shrinks only to 0.8, so it is the alpha
    // that makes the screen vanish.
    close.AddTrack(engine::AnimationTrack::Float("", "alpha")).Key(0.0, 1.0f).Key(closeSeconds, 0.0f);
    ScaleTrack(close, "Content", 1.0f, 0.8f);
    return controller;
}

ScreenAnimations::Controller ScreenAnimations::Vignette() {
    constexpr double kFlash = 0.6;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idle", 0.1).SetLooping();
    engine::AnimatorState& flash = controller->AddState("Vignate", kFlash);
    // Returns to the trackless Idle by itself, so one play gives one flash.
    flash.SetNext("Idle");
    // Grows to full size in the first 0.1 s, holds it until 0.59 s, then collapses to zero in the
    // last hundredth, by which time the alpha has faded out.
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

ScreenAnimations::Controller ScreenAnimations::Result(const std::string& content) {
    auto controller = std::make_shared<engine::AnimatorController>();
    SlideTrack(controller->AddState("Open", kOpen), content, kSlideDistance, 0.0f);
    // These two states carry no tracks, so playing them only takes up half a second each. Unlike
    // the popup and slide controllers, this one has no Close state.
    controller->AddState("VaccineEnter", 0.5);
    controller->AddState("BarState", 0.5);
    return controller;
}

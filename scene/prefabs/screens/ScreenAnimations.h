#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

// The animator controllers of the screens. Each screen opens with an "Open" state (its default, so it
// replays whenever the screen is shown again) and, where the game plays one, closes with "Close".
class ScreenAnimations {
  public:
    ScreenAnimations() = delete;

    using Controller = std::shared_ptr<const engine::AnimatorController>;

    static constexpr double kOpen = 0.25;
    static constexpr double kClose = 0.3;

    // A popup whose `panel` (a child path) pops in and shrinks away; `closeEvent`, when given, is
    // raised as the closing animation ends.
    static Controller Popup(const std::string& panel, const std::string& closeEvent = "");
    // A full screen whose `content` slides up into place and drops away on "Close".
    static Controller Slide(const std::string& content);
    // The loading screen: idle while loading, then "Close" fades it out over `closeSeconds`.
    static Controller Loading(double closeSeconds);
    // The verdict flash on the flash image itself: "Vignate" pops it up and fades it away.
    static Controller Vignette();
    // The result screen's states. "Open" slides `content` in with the earnings phase and pops the
    // three star slots one after another, asking "StarSFX" of the screen at each; "VaccineEnter" swaps
    // in the vaccine phase and asks "CheckVaccine" once it is in place; "BarState" brings
    // in the `funding` card and ends with "RaycastTarget", which lowers the blocker a donation raised.
    static Controller Result(const std::string& content, const std::string& earnings,
                             const std::string& vaccine, const std::string& funding);
    static constexpr double kResultOpen = 1.2;
    static constexpr std::array<double, 3> kStarTimes{0.45, 0.65, 0.85};
    static constexpr double kVaccineEnter = 0.5;
    static constexpr double kBarState = 0.6;
};

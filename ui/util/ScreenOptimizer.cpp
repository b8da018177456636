/*
 * Picks a rendering resolution from a short frame-rate measurement. CheckFPS switches Update on,
 * Measure gathers frame times until the period is over, and the resulting scale is applied to the
 * screen size. Start has to run first, because it records the size that the scales are applied to.
 */
#include "ui/util/ScreenOptimizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/KOZ.h"
#include "engine/input/Input.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kSmoothing = 0.1f;

// The scales are ratios of whole numbers, so a product meant to land on a whole pixel must not gain
// one from float error (1080 × 0.7 is 756, not 757).
int ScaledPixels(int size, float scale) {
    return int(std::ceil(double(size) * double(scale) - 1e-3));
}

}  // namespace

// Above the target nothing changes: 45 gives 1. 25.2 rounds up to 26 and gives about 0.87, while
// 10 would give 0.33 and is held at 0.4.
float ScreenOptimizer::ResolutionScale(float fps) {
    return std::max(std::min(std::ceil(fps) / kTargetFps, 1.0f), kMinScale);
}

void ScreenOptimizer::Start() {
    const engine::Screen& screen = world().Get<engine::Input>().screen();
    // Kept as the base for all later changes, so 50 % after 75 % is half the starting size, not
    // 37.5 % of it.
    scrWidth_ = screen.width;
    scrHeight_ = screen.height;
    ShowResolution(reso.get(), "Resolution");
}

void ScreenOptimizer::Update() {
    // Real frame time: a paused game (time scale 0) still draws frames at the device's pace.
    if (checkFPS_) Measure(float(world().time().unscaledDeltaTime));
}

void ScreenOptimizer::Measure(float frameTime) {
    t_ += frameTime;
    // Each frame closes a tenth of the gap to the newest frame time, so a single slow frame moves
    // the reading only a little. The value starts at 0 and climbs to the real frame time over the
    // first frames.
    deltaTime_ += (frameTime - deltaTime_) * kSmoothing;
    fps_ = 1.0f / deltaTime_;
    if (engine::Text* text = fpsText.get()) text->SetText("FPS: " + std::to_string(int(std::ceil(fps_))));
    if (!scrn_) {
        ++fCount_;
        aFps_ += fps_;
    }
    // Once scrn_ is set, a later CheckFPS only resumes the live display; the average and the
    // resolution are left alone.
    if (t_ >= kMeasureSeconds && !scrn_) {
        checkFPS_ = false;
        scrn_ = true;
        ChangeScreenResolution(fps_);
    }
}

void ScreenOptimizer::ChangeScreenResolution(float fps) {
    const float average = fCount_ > 0 ? aFps_ / float(fCount_) : 0.0f;
    // The choice uses the smoothed rate passed in; the average over the period is only displayed.
    SetResolution(ResolutionScale(fps));
    if (engine::Text* text = avgFpsText.get()) text->SetText("AVGFPS:\n" + KOZ::ToText(average));
    ShowResolution(resoAfter.get(), "ResoAfter");
}

void ScreenOptimizer::SetResolution(float scale) {
    world().Get<engine::Input>().SetScreenSize(ScaledPixels(scrWidth_, scale),
                                               ScaledPixels(scrHeight_, scale));
}

// Leaves the measurement flags untouched, so a measurement still running will replace this choice
// when it ends.
void ScreenOptimizer::FixedResolution(float scale, const char* label) {
    SetResolution(scale);
    if (engine::Text* text = resoAfter.get()) {
        const engine::Screen& screen = world().Get<engine::Input>().screen();
        text->SetText("ResoAfter\n" + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                      "\n" + label);
    }
}

void ScreenOptimizer::ShowResolution(engine::Text* text, const char* heading) const {
    if (!text) return;
    const engine::Screen& screen = world().Get<engine::Input>().screen();
    text->SetText(std::string(heading) + "\n" + std::to_string(screen.width) + "x" +
                  std::to_string(screen.height));
}

engine::Routine ScreenOptimizer::Preload() {
    co_await engine::WaitForFixedUpdate();
}

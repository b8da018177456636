#pragma once

#include <cstdint>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

// Measures the frame rate for three seconds once asked, then lowers the rendering resolution in
// proportion to how far the device falls short of 30 frames a second, never below 40 %. The choice is
// made once per run.
class ScreenOptimizer : public engine::Component {
  public:
    static constexpr float kTargetFps = 30.0f;
    static constexpr float kMinScale = 0.4f;
    static constexpr float kMeasureSeconds = 3.0f;

    // Optional debug displays.
    engine::Ref<engine::Text> fpsText;
    engine::Ref<engine::Text> avgFpsText;
    engine::Ref<engine::Text> reso;
    engine::Ref<engine::Text> resoAfter;

    void CheckFPS() { checkFPS_ = true; }
    void ChangeScreenResolution(float fps);
    void ChangeResolutionNormal() { FixedResolution(1.0f, "100%"); }
    void ChangeResolutionTo75() { FixedResolution(0.75f, "75%"); }
    void ChangeResolution50() { FixedResolution(0.5f, "50%"); }
    engine::Routine Preload();

    // max(min(ceil(fps) / 30, 1), 0.4).
    static float ResolutionScale(float fps);

    bool checkFPS() const { return checkFPS_; }
    bool scrn() const { return scrn_; }
    float fps() const { return fps_; }
    int scrWidth() const { return scrWidth_; }
    int scrHeight() const { return scrHeight_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void Measure(float frameTime);
    void SetResolution(float scale);
    void FixedResolution(float scale, const char* label);
    void ShowResolution(engine::Text* text, const char* heading) const;

    int32_t scrWidth_ = 0;
    int32_t scrHeight_ = 0;
    bool checkFPS_ = false;
    float deltaTime_ = 0;
    float t_ = 0;
    float fps_ = 0;
    bool scrn_ = false;
    float aFps_ = 0;
    int32_t fCount_ = 0;
};

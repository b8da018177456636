#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

// The settings screen: sliding switches for sound effects, music and vibration, "More games" (the
// cross-promotion trailers, when they are configured) and Accept. Each change applies at once, is saved
// and is reported to analytics.
class UISettings : public engine::Component {
  public:
    static constexpr float kKnobX = 21.3f;
    static constexpr double kSwitchTween = 0.3;
    static constexpr float kCloseDelay = 0.5f;

    // One sliding switch as laid out in the template.
    struct ToggleData {
        engine::Ref<engine::Text> name;
        engine::Ref<engine::RectTransform> handle;
        engine::Ref<engine::Image> bgOn;
        engine::Ref<engine::Toggle> toggle;
    };

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> accept;
    engine::Ref<engine::Button> moreGames;
    // [0] sound effects, [1] music, [2] vibration.
    std::array<ToggleData, 3> toggleData;

    // Once at start-up: binds the controls and brings the switches to the saved settings.
    void Init();
    void Accept();
    void MoreGames();
    void Sound(bool active);
    void Music(bool active);
    void Vibrate(bool active);

  private:
    // A player's flip, as against start-up bringing the switch to the saved setting unseen.
    bool Flipped() const;
    void Feedback();
    void Report(const char* event, bool active) const;
    void Slide(const ToggleData& data, bool active);
};

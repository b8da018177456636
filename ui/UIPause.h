#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A stop in the middle of a stage: the pause button, or the application losing the player's
// attention, opens a small panel over the stage with game time held still. Resume goes on where
// the stage stood, Home leaves as the display's own Home does, and the three switches are the
// settings screen's own, so both always show the same.
class UIPause : public engine::Component {
  public:
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::Button> resume;
    engine::Ref<engine::Button> settings;
    engine::Ref<engine::Button> home;
    // Shown by Settings: sound effects, music and vibration, in the settings screen's order.
    engine::Ref<engine::Object> switches;
    std::array<engine::Ref<engine::Button>, 3> switchButtons;

    // The pause button: the press's click, then the panel.
    void Open();
    void Resume();
    void Settings();
    void Home();
    bool IsOpen() const;

  protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

  private:
    // The stage is on show and nothing else is moving the player somewhere.
    bool CanOpen() const;
    void Show();
    void Flip(size_t index);
    void ShowSwitches() const;
    void Close();

    double heldScale_ = 1.0;
};

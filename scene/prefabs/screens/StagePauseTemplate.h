#pragma once

class UIGameplay;
class UiBuilder;

namespace engine {
class Object;
}  // namespace engine

// What the in-game display adds to the design's: the pause button and its panel, the nudge that
// answers a touch kept out, and the tag naming what a wrong verdict missed.
class StagePauseTemplate {
  public:
    StagePauseTemplate() = delete;

    // The pause button goes on the top bar; the rest over everything else on the display.
    static void BuildPauseButton(UiBuilder& ui, engine::Object& topBar, UIGameplay& screen);
    static void BuildNotes(UiBuilder& ui, engine::Object& root, UIGameplay& screen);
    static void BuildPausePanel(UiBuilder& ui, engine::Object& root, UIGameplay& screen);
};

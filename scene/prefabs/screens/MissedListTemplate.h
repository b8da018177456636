#pragma once

class UIResult;
class UiBuilder;

namespace engine {
class Object;
}  // namespace engine

// The result screen's list of wrong verdicts: its button on the earnings and the scrolling panel.
class MissedListTemplate {
  public:
    MissedListTemplate() = delete;

    static void Build(UiBuilder& ui, engine::Object& earnings, engine::Object& root, UIResult& screen);
};

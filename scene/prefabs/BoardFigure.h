#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class Board;

// The doctor's board as the in-game view shows it: a canvas of four panels (rule list, genuine card,
// fake card, thermometer) that the board's animator slides up into view and back down, one state per
// board moment. None of it catches touches: swipes on the play area go straight through.
class BoardFigure {
  public:
    // Where the centre of each panel sits, in canvas units from the bottom of the screen, when up and
    // when put away.
    static constexpr float kDown = -700.0f;
    static constexpr float kListUp = 560.0f;
    static constexpr float kCardUp = 445.0f;
    static constexpr float kThermoUp = 430.0f;
    static constexpr double kMove = 0.5;

    BoardFigure() = delete;

    static Board& Build(engine::World& world, engine::Object* parent);
    static std::shared_ptr<const engine::AnimatorController> Controller();
};

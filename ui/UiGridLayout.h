#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

// Lays the children of its object out in rows from the top left, in sibling order, so buttons that
// are created under it one by one (the stage buttons) land in a grid without placing themselves.
class UiGridLayout : public engine::Component {
  public:
    int columns = 3;
    glm::vec2 cellSize{260.0f, 260.0f};
    glm::vec2 spacing{40.0f, 40.0f};

    // Places every child now; also runs every frame, after the frame's changes.
    void Arrange() const;

  protected:
    void LateUpdate() override { Arrange(); }
};

#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "core/Enums.h"

class PixelCanvas;

namespace engine {
class Texture;
}

// The second cue of a coloured skin, so that a player who cannot tell green, blue and yellow apart
// still tells the skins apart: green is striped, blue has chevrons, yellow is hatched (pox has its
// spots already). The patient's skin and the rule's icon draw the same marks.
class SkinMarks {
  public:
    SkinMarks() = delete;

    // Draws the skin's marks in `ink` across the square from `min` to `max` (canvas fractions); a
    // skin without marks of its own draws nothing.
    static void Paint(PixelCanvas& canvas, Enums::SKINCOLOR skin, glm::vec2 min, glm::vec2 max,
                      const glm::vec4& ink, int repeats);
    // White with grey marks, to multiply with the skin's colour; none for a skin without marks.
    static std::shared_ptr<engine::Texture> Texture(Enums::SKINCOLOR skin);
};

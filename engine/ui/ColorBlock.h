#pragma once

#include "engine/ui/Color.h"

namespace engine {

// The tints a control puts on its target graphic in each of its states.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine

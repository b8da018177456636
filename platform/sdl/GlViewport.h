#pragma once

namespace engine {

// A rectangle of the drawable in pixels, origin at the bottom left as GL counts.
struct GlViewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    float aspect() const { return height > 0 ? float(width) / float(height) : 1.0f; }
    bool operator==(const GlViewport&) const = default;
};

}  // namespace engine

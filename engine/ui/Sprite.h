#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// A picture a widget shows, as data: which asset, how big it is in pixels and, for sliced drawing, how
// wide its unstretched borders are. The pixels themselves belong to the renderer: `payload` carries
// whatever the backend resolves it to (typically its texture object), opaque to the UI, and `name` is
// enough for a backend that looks pictures up itself.
struct Sprite {
    // Unstretched margins in pixels of a 9-slice sprite: the corners keep their size, edges stretch along
    // one axis, the middle along both.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Border&) const = default;
    };

    std::string name;
    glm::vec2 size{0.0f};
    std::shared_ptr<const void> payload;
    std::optional<Border> border;
    // Pixels of the sprite per canvas unit at native size.
    float pixelsPerUnit = 1.0f;

    float aspect() const { return size.y > 0 ? size.x / size.y : 0.0f; }
    bool sliced() const { return border.has_value(); }
};

}  // namespace engine

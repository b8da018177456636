#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Color.h"

class ShortNote;
class UiBuilder;

namespace engine {
class Object;
}  // namespace engine

// A note that comes and goes by itself: a round-cornered strip with its words, and an icon at the left
// when asked for, on the centre of `root`. It never catches a touch, so a swipe that starts on it still
// reaches the surface below.
class ShortNoteTemplate {
  public:
    ShortNoteTemplate() = delete;

    static ShortNote& Build(UiBuilder& ui, engine::Object& root, const std::string& name, glm::vec2 position,
                            const engine::Color& back, const engine::Color& ink, bool withIcon);
};

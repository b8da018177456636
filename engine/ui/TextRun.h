#pragma once

#include <string>

#include "engine/ui/Color.h"

namespace engine {

// A stretch of text drawn in one style, as rich text breaks a string up.
struct TextRun {
    std::string text;
    Color color = Color::White();
    float fontSize = 40.0f;
    bool bold = false;

    bool SameStyle(const TextRun& other) const {
        return color == other.color && fontSize == other.fontSize && bold == other.bold;
    }
    bool operator==(const TextRun&) const = default;
};

}  // namespace engine

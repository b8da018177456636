#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The root of a UI tree. It decides how many screen pixels a canvas unit is worth, so layouts made for
// the reference resolution (a 1080×1920 portrait phone) look the same on other screens.
//
// Canvas units have their origin at the screen's lower-left corner, y up, like screen pixels.
//
// The default match, Shrink, scales by min(width / 1080, height / 1920): the whole reference area
// always fits on screen, and the extra room of a longer or wider screen shows up as more canvas
// along that side (stretching layouts use it, fixed-size ones stay whole). On every phone shape, 9:16
// and taller, that is scaling by width: 1080 units across, the rows anchored to the top and bottom
// edges moving apart. On a tablet, shorter than 9:16, scaling by width would leave a 1440-unit-tall
// canvas that screens made for 1920 overlap on; by height they stay whole, with room at the sides.
//
// Canvases draw in sortOrder, higher on top; equal orders draw in hierarchy order. A canvas inside
// another one is just part of it unless it sets overrideSorting, then its subtree draws (and catches
// touches) with its own sortOrder.
class Canvas : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatch {
        MatchWidthOrHeight,  // blend in log space: 0 follows the width, 1 the height
        Shrink,              // min of the two ratios
        Expand,              // max of the two ratios
    };

    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatch screenMatch = ScreenMatch::Shrink;
    float matchWidthOrHeight = 0.5f;   // MatchWidthOrHeight only
    float constantScaleFactor = 1.0f;  // ConstantPixelSize only
    glm::vec2 referenceResolution = kReferenceResolution;
    int sortOrder = 0;
    bool overrideSorting = false;

    // Screen pixels per canvas unit; a nested canvas uses its root's.
    float scaleFactor() const;
    // The canvas in canvas units.
    glm::vec2 size() const;
    glm::vec2 screenSize() const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const { return screenPoint / scaleFactor(); }
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const { return canvasPoint * scaleFactor(); }

    bool isRootCanvas() const;
    const Canvas* rootCanvas() const;
    Canvas* rootCanvas();
    // The sort order it draws with: its own when it is a root or overrides, its parent canvas's otherwise.
    int effectiveSortOrder() const;

    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, ScreenMatch match, float matchWidthOrHeight);
};

}  // namespace engine

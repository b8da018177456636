#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/AnimatedProperties.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// Where a UI object sits inside its parent's rectangle, in canvas units (y up).
//
// The anchors are fractions (0..1) of the parent rectangle. When both anchors of an axis are equal the
// object has a fixed size (sizeDelta) and its pivot sits at the anchor plus anchoredPosition; when
// they differ it stretches with the parent and sizeDelta is how much larger than the anchored span it
// is (negative insets it). The pivot (0..1 of its own size) is what it is placed, scaled and rotated
// by. Scale and rotation come from the object's Transform (local scale x/y, rotation about z), and
// its local position x/y is added on top of the anchored place: layout code sets anchoredPosition and
// leaves the Transform at zero, so a tween or an animation moving the Transform nudges the widget off
// its laid-out spot and back. (Reparent UI objects with SetParent(parent, false), which keeps that
// offset as it is.)
//
// An object carrying a root Canvas is the canvas itself: its rectangle is the whole canvas with the
// lower-left corner at the canvas origin, whatever its own fields say.
//
// Animation tracks may drive "anchoredPosition.x", "anchoredPosition.y", "sizeDelta.x" and
// "sizeDelta.y"; transform tracks move, scale and turn it through the Transform as above.
class RectTransform : public Component, public AnimatedProperties {
  public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(glm::vec2 v) { anchorMax_ = v; }
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(glm::vec2 v) { pivot_ = v; }
    void SetAnchoredPosition(glm::vec2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(glm::vec2 v) { sizeDelta_ = v; }

    // Edges relative to the anchors: lower-left and upper-right.
    glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }
    void SetOffsets(glm::vec2 min, glm::vec2 max);
    // Covers the parent, inset by `inset` on every side.
    void FillParent(float inset = 0.0f);
    // Fixed size centred on one anchor point of the parent.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

    // Own rectangle relative to the pivot, before scale and rotation.
    Rect rect() const;
    glm::vec2 size() const;
    // Maps this object's rectangle space to canvas units (parent chain, scale and rotation included).
    glm::mat3 localToCanvas() const;
    // Canvas units: lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec2, 4> worldCorners() const;
    // The axis-aligned bounds of the corners, canvas units.
    Rect canvasRect() const;
    // The bounds in screen pixels.
    Rect screenRect() const;

    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;
    // Screen pixels; false for a rectangle scaled to nothing.
    bool Contains(glm::vec2 screenPoint) const;
    std::optional<glm::vec2> CanvasToLocal(glm::vec2 canvasPoint) const;
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;

    RectTransform* parentRect() const;
    // The nearest canvas at or above this object, and the outermost one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    bool SetAnimatedFloat(std::string_view property, float value) override;

  private:
    glm::mat3 localMatrix() const;
    const Canvas* ownRootCanvas() const;
    float scaleFactor() const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

}  // namespace engine

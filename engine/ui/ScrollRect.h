#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A view onto content larger than itself that a finger drags around.
//
// While dragged the content follows the finger (on the enabled axes). Let go, it keeps its speed and
// slows down by decelerationRate (the fraction of speed left after one second) when inertia is on.
// Past the edges it behaves by movementType: Unrestricted goes anywhere, Clamped stops at the edge,
// Elastic lets it be pulled past with growing resistance and springs it back in about `elasticity`
// seconds. It runs on real time, so menus scroll while the game is paused.
//
// Other components on the same object hear the same begin/drag/end events (the event system hands a
// drag to every drag handler on the object), which is how a snapping carousel rides along.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // The normalized position, whenever the content moves.
    Event<glm::vec2> onValueChanged;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content);
    // Until one is set, the scroll view's own rectangle.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    // Canvas units per second in the content's parent space.
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    // 0..1 per axis: 0 shows the content's left / bottom edge, 1 its right / top edge.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedAxis(0, x); }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedAxis(1, y); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  protected:
    void LateUpdate() override;

  private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 size() const { return max - min; }
    };

    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content, moved by `delta`, would have to move back to sit inside the view.
    glm::vec2 OutOfBounds(glm::vec2 delta) const;
    std::optional<glm::vec2> ToContentParent(glm::vec2 screenPoint) const;
    glm::vec2 ToContentParentFromCanvas(glm::vec2 canvasPoint) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(int axis, float value);
    bool axisEnabled(int axis) const { return axis == 0 ? horizontal : vertical; }
    void Coast(glm::vec2& position, glm::vec2 offset, float dt);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool dragging_ = false;
};

}  // namespace engine

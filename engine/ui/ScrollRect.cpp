/*
 * Moves the content by its anchored position, under a finger and after release. View and content
 * are both measured as bounds in the content's parent space, and OutOfBounds turns the two into
 * the correction that dragging and coasting share. During a drag, OnDrag places the content and
 * LateUpdate only samples its speed; after OnEndDrag, LateUpdate hands that speed to Coast, which
 * glides or springs back. Position changes made here are reported through onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Pulled `over` past the edge, the content shows this much of it: all of it at first, never more
// than half the view however far the finger goes.
float Resist(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // With a view of 400, pulling 100 past the edge shows 100 / (1 + 100 / 200), about 67, and the
    // limit is 200.
    return over / (1.0f + std::abs(over) / (0.5f * viewSize));
}

// A critically damped spring towards `target` that settles in about `smoothTime` seconds.
float SpringTowards(float current, float target, float& velocity, float smoothTime, float dt) {
    float omega = 2.0f / std::max(smoothTime, 1e-4f);
    float x = omega * dt;
    // Approximates e^-x and stays between 0 and 1 for any positive step, so a long frame cannot
    // make the spring blow up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    content_ = content;
    velocity_ = glm::vec2(0.0f);
    // Starting from the new content's own place keeps the swap from being measured as movement.
    if (content) previousPosition_ = content->anchoredPosition();
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::ToContentParentFromCanvas(glm::vec2 canvasPoint) const {
    RectTransform* parent = content_ ? content_->parentRect() : nullptr;
    if (!parent) return canvasPoint;
    return parent->CanvasToLocal(canvasPoint).value_or(canvasPoint);
}

// Unlike the canvas version, this gives nothing when the parent cannot be inverted, and the drag
// handlers then ignore the event.
std::optional<glm::vec2> ScrollRect::ToContentParent(glm::vec2 screenPoint) const {
    RectTransform* parent = content_ ? content_->parentRect() : nullptr;
    if (!parent) return content_ ? std::optional(content_->ScreenToCanvas(screenPoint)) : std::nullopt;
    return parent->ScreenToLocal(screenPoint);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Bounds b;
    RectTransform* view = viewport();
    if (!view) return b;
    auto corners = view->worldCorners();
    b.min = b.max = ToContentParentFromCanvas(corners[0]);
    for (glm::vec2 c : corners) {
        glm::vec2 p = ToContentParentFromCanvas(c);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Bounds b;
    if (!content_) return b;
    auto corners = content_->worldCorners();
    b.min = b.max = ToContentParentFromCanvas(corners[0]);
    for (glm::vec2 c : corners) {
        glm::vec2 p = ToContentParentFromCanvas(c);
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// The shift that would bring the content back to the edge once moved by `delta`, or zero if it is
// within bounds. With a view of 0 to 400 and content of -100 to 350, the gap at the upper end
// gives +50.
glm::vec2 ScrollRect::OutOfBounds(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content_) return offset;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    b.min += delta;
    b.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!axisEnabled(axis)) continue;
        // Content smaller than the view rests against the edge its pivot is at.
        float excess = view.size()[axis] - b.size()[axis];
        if (excess > 0) {
            // Pads the content's bounds to the view's size. With a view of 400, content of 100 and
            // pivot 1, all 300 go below, so the upper edges must meet.
            b.min[axis] -= excess * content_->pivot()[axis];
            b.max[axis] += excess * (1.0f - content_->pivot()[axis]);
        }
        if (b.min[axis] > view.min[axis])
            offset[axis] = view.min[axis] - b.min[axis];
        else if (b.max[axis] < view.max[axis])
            offset[axis] = view.max[axis] - b.max[axis];
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    if (!content_) return;
    glm::vec2 current = content_->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Without this check listeners would be called for moves that change nothing, such as a drag
    // along a disabled axis.
    if (position == current) return;
    content_->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 out(0.0f);
    if (!content_) return out;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = b.size()[axis] - view.size()[axis];
        if (hidden <= 1e-4f)
            out[axis] = view.min[axis] > b.min[axis] ? 1.0f : 0.0f;
        else
            out[axis] = (view.min[axis] - b.min[axis]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedAxis(0, position.x);
    SetNormalizedAxis(1, position.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content_) return;
    Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    float hidden = b.size()[axis] - view.size()[axis];
    // 0 lines up the lower or left edges, 1 the upper or right ones. For content of 1000 in a view
    // of 400, a value of 0.5 puts the content's lower edge 300 below the view's.
    float wantedMin = view.min[axis] - value * std::max(hidden, 0.0f);
    glm::vec2 position = content_->anchoredPosition();
    position[axis] += wantedMin - b.min[axis];
    glm::vec2 current = content_->anchoredPosition();
    if (position == current) return;
    content_->SetAnchoredPosition(position);
    previousPosition_ = position;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!content_ || !isActiveAndEnabled()) return;
    std::optional<glm::vec2> start = ToContentParent(event.position);
    if (!start) return;
    dragging_ = true;
    // Both starting points stay fixed for the whole drag, so OnDrag works from the total movement
    // and resistance does not build up from event to event.
    pointerStart_ = *start;
    contentStart_ = content_->anchoredPosition();
    velocity_ = glm::vec2(0.0f);  // a finger landing on a moving list catches it
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !content_) return;
    std::optional<glm::vec2> now = ToContentParent(event.position);
    if (!now) return;
    glm::vec2 position = contentStart_ + (*now - pointerStart_);
    // Bounds are measured where the content is now, so the wanted position is passed as a
    // difference from that.
    glm::vec2 offset = OutOfBounds(position - content_->anchoredPosition());
    if (movementType == MovementType::Clamped) position += offset;
    if (movementType == MovementType::Elastic) {
        glm::vec2 view = ViewBounds().size();
        // Adding the offset alone would stop at the edge; taking off the resisted part leaves some
        // overshoot. Wanted 100 too far in a view of 400, the offset is -100 and the content ends
        // about 67 past the edge.
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) position[axis] += offset[axis] - Resist(offset[axis], view[axis]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::Coast(glm::vec2& position, glm::vec2 offset, float dt) {
    for (int axis = 0; axis < 2; ++axis) {
        if (!axisEnabled(axis)) {
            velocity_[axis] = 0;
            continue;
        }
        // Out of bounds the spring takes over from the glide and inherits its velocity, so a flick
        // runs on past the edge before it returns.
        if (movementType == MovementType::Elastic && offset[axis] != 0) {
            float target = position[axis] + offset[axis];
            position[axis] = SpringTowards(position[axis], target, velocity_[axis], elasticity, dt);
            // The spring only approaches its target, so the last bit is snapped to let the content
            // come to rest.
            if (std::abs(position[axis] - target) < 0.01f && std::abs(velocity_[axis]) < 1.0f) {
                position[axis] = target;
                velocity_[axis] = 0;
            }
        } else if (inertia) {
            // The power makes the slowdown independent of frame rate: at a rate of 0.1, a tenth of
            // the speed is left after one second.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0;
        }
    }
}

void ScrollRect::LateUpdate() {
    if (!content_) return;
    float dt = float(world().time().unscaledDeltaTime);
    // The velocity sample below divides by dt.
    if (dt <= 0) return;
    glm::vec2 offset = OutOfBounds(glm::vec2(0.0f));
    if (!dragging_ && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = content_->anchoredPosition();
        Coast(position, offset, dt);
        // A glide step may cross the edge, so the new position is checked again before it is
        // applied.
        if (movementType == MovementType::Clamped)
            position += OutOfBounds(position - content_->anchoredPosition());
        SetContentPosition(position);
    }
    glm::vec2 now = content_->anchoredPosition();
    if (dragging_ && inertia) {
        glm::vec2 frameVelocity = (now - previousPosition_) / dt;
        // Blending evens out jumpy frames: at dt 0.02 the newest frame weighs 0.2. A finger held
        // still before lifting lets the speed fade, so the list does not fly off.
        velocity_ = glm::mix(velocity_, frameVelocity, std::min(dt * 10.0f, 1.0f));
    }
    previousPosition_ = now;
}

}  // namespace engine

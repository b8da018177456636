/*
 * Turns anchors, pivot, offsets and the object's Transform into rectangles and matrices, and maps
 * points between screen, canvas and local space. Nothing is cached: each query climbs the parent
 * chain again, so a changed field or parent shows up in the next call. The climb ends at an object
 * carrying a root canvas, or where the parent has no RectTransform. Hit tests run the same chain
 * backwards, from screen pixels to canvas units by the scale factor, then through the inverse
 * matrix to local space.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

}  // namespace

// The inverse of offsetMin and offsetMax. It uses the current pivot, so changing the pivot
// afterwards shifts the edges. With offsets 10 and -10 and pivot 0.5, sizeDelta becomes -20 and
// anchoredPosition 10 - 20 * 0.5 = 0.
void RectTransform::SetOffsets(glm::vec2 min, glm::vec2 max) {
    sizeDelta_ = max - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
}

void RectTransform::FillParent(float inset) {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    // The upper offset is measured from the parent's upper-right corner, so it must be negative to
    // move inwards.
    SetOffsets(glm::vec2(inset), glm::vec2(-inset));
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

bool RectTransform::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "anchoredPosition.x")
        anchoredPosition_.x = value;
    else if (property == "anchoredPosition.y")
        anchoredPosition_.y = value;
    else if (property == "sizeDelta.x")
        sizeDelta_.x = value;
    else if (property == "sizeDelta.y")
        sizeDelta_.y = value;
    else
        return false;
    return true;
}

RectTransform* RectTransform::parentRect() const {
    Object* parent = object().parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// A nested canvas yields null here and is laid out by its anchors like an ordinary widget.
const Canvas* RectTransform::ownRootCanvas() const {
    const Canvas* c = GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Canvas* RectTransform::canvas() const {
    return object().GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas() : nullptr;
}

float RectTransform::scaleFactor() const {
    const Canvas* root = rootCanvas();
    return root ? root->scaleFactor() : 1.0f;
}

glm::vec2 RectTransform::size() const {
    if (const Canvas* c = ownRootCanvas()) return c->size();
    const RectTransform* parent = parentRect();
    glm::vec2 parentSize = parent ? parent->size() : glm::vec2(0.0f);
    // In a parent 400 wide, anchors 0.25 and 0.75 with a sizeDelta of -20 give 400 * 0.5 - 20 =
    // 180.
    return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    glm::vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

glm::mat3 RectTransform::localMatrix() const {
    // rect() starts at minus pivot times size, so this shift puts the lower-left corner at the
    // canvas origin.
    if (const Canvas* c = ownRootCanvas()) return Translation(pivot_ * c->size());
    const RectTransform* parent = parentRect();
    Rect parentRectangle = parent ? parent->rect() : Rect{};
    // The point between the anchors that the pivot hangs from: anchors 0.2 and 0.6 with pivot 0.5
    // give 0.4 of the parent. With equal anchors the pivot drops out.
    glm::vec2 anchorReference = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    const Transform& t = transform();
    glm::vec2 position = parentRectangle.min() + parentRectangle.size() * anchorReference +
                         anchoredPosition_ + glm::vec2(t.localPosition());

    // Only the turn about the screen's normal and the in-plane scale matter to a flat widget.
    glm::mat3 linear =
        glm::mat3_cast(t.localRotation()) *
        glm::mat3(glm::vec3(t.localScale().x, 0, 0), glm::vec3(0, t.localScale().y, 0), glm::vec3(0, 0, 1));
    glm::mat3 m = Translation(position);
    m[0] = glm::vec3(linear[0].x, linear[0].y, 0.0f);
    m[1] = glm::vec3(linear[1].x, linear[1].y, 0.0f);
    return m;
}

glm::mat3 RectTransform::localToCanvas() const {
    // A root canvas ends the chain even if its own parent has a RectTransform.
    const RectTransform* parent = ownRootCanvas() ? nullptr : parentRect();
    return parent ? parent->localToCanvas() * localMatrix() : localMatrix();
}

std::array<glm::vec2, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    glm::mat3 m = localToCanvas();
    return {Apply(m, r.min()), Apply(m, {r.x, r.y + r.height}), Apply(m, r.max()),
            Apply(m, {r.x + r.width, r.y})};
}

Rect RectTransform::canvasRect() const {
    auto corners = worldCorners();
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    glm::vec2 lo = corners[0], hi = corners[0];
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    float s = scaleFactor();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

std::optional<glm::vec2> RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
    glm::mat3 m = localToCanvas();
    // A scale of zero on either axis, here or in a parent, leaves no inverse; the hit tests then
    // report a miss.
    if (std::abs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    return Apply(glm::inverse(m), canvasPoint);
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const {
    return CanvasToLocal(ScreenToCanvas(screenPoint));
}

glm::vec2 RectTransform::ScreenToCanvas(glm::vec2 screenPoint) const {
    return screenPoint / scaleFactor();
}

glm::vec2 RectTransform::CanvasToScreen(glm::vec2 canvasPoint) const {
    return canvasPoint * scaleFactor();
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
    std::optional<glm::vec2> local = CanvasToLocal(canvasPoint);
    if (!local) return false;
    // A hair of slack so a point computed from a corner still counts as on it.
    Rect r = rect();
    const float e = 1e-3f;
    // The size checks come first because the slack would otherwise let an empty rectangle claim
    // points around it.
    return r.width > 0 && r.height > 0 && local->x >= r.x - e && local->y >= r.y - e &&
           local->x <= r.x + r.width + e && local->y <= r.y + r.height + e;
}

bool RectTransform::Contains(glm::vec2 screenPoint) const {
    return ContainsCanvasPoint(ScreenToCanvas(screenPoint));
}

}  // namespace engine

/*
 * Holds a number within a range and keeps the fill and handle anchors in step with it. Setters for
 * the value, the range and rounding meet in Set, which constrains, stores, redraws and then
 * notifies. Touches take the same road: SetFromPointer turns the finger's place on the track into
 * a fraction and hands it to SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Constrain(float value) const {
    // std::clamp lets NaN through, and as NaN differs even from itself, Set would then see a
    // change on each call.
    if (std::isnan(value)) value = min_;
    // std::clamp needs its bounds in order, so a range given backwards, such as 10 to 0, is sorted
    // first.
    value = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    float constrained = Constrain(value);
    bool changed = constrained != value_;
    value_ = constrained;
    // Runs even when the value stayed the same, because a new range moves its fraction: 5 is
    // halfway in 0..10 but a quarter of 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float min) {
    min_ = min;
    Set(value_, true);
}

void Slider::SetMaxValue(float max) {
    max_ = max;
    Set(value_, true);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    int axis = vertical() ? 1 : 0;
    float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        glm::vec2 min = fill->anchorMin(), max = fill->anchorMax();
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps
        // its anchors.
        min[axis] = reversed() ? 1.0f - t : 0.0f;
        max[axis] = reversed() ? 1.0f : t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect_.get()) {
        glm::vec2 min = handle->anchorMin(), max = handle->anchorMax();
        min[axis] = max[axis] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractable()) return;
    // The track is what the fill or handle moves in; without either, the slider's own rectangle.
    RectTransform* moving = fillRect_ ? fillRect_.get() : handleRect_.get();
    RectTransform* track =
        moving && moving->parentRect() ? moving->parentRect() : GetComponent<RectTransform>();
    if (!track) return;
    std::optional<glm::vec2> local = track->ScreenToLocal(event.position);
    Rect r = track->rect();
    int axis = vertical() ? 1 : 0;
    float extent = axis ? r.height : r.width;
    if (!local || extent <= 0) return;
    // On a track 200 wide whose left edge is at -100, a touch at -50 gives 0.25. Touches beyond
    // the ends are clamped by SetNormalizedValue.
    float t = ((*local)[axis] - r.min()[axis]) / extent;
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

}  // namespace engine

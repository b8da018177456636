/*
 * Works out where an image's sprite is drawn and which part of it a partial fill shows. drawRect
 * fits the sprite into the widget's rectangle, while FillCovers answers for one point in 0..1
 * coordinates and passes radial fills to RadialCovers. Both animation and direct calls set the
 * fill through SetFillAmount, which keeps it within 0..1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // NaN needs its own case, since std::clamp would let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

Rect Image::drawRect() const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect_ || !sprite_ || sprite_->aspect() <= 0 || r.width <= 0 || r.height <= 0 ||
        type_ == Type::Sliced)
        return r;
    float aspect = sprite_->aspect();
    glm::vec2 size = r.size();
    // Shrinks the side that is too long. A square sprite in a 200 by 100 rectangle becomes 100 by
    // 100, centred with 50 free on each side.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    glm::vec2 min = r.center() - size * 0.5f;
    return {min.x, min.y, size.x, size.y};
}

bool Image::FillCovers(glm::vec2 uv) const {
    if (type_ != Type::Filled) return true;
    // The ends are settled first; at zero, the comparisons below would still cover the starting
    // edge.
    if (fillAmount_ <= 0.0f) return false;
    if (fillAmount_ >= 1.0f) return true;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            return fillOrigin_ == FillOrigin::Right ? uv.x >= 1.0f - fillAmount_ : uv.x <= fillAmount_;
        case FillMethod::Vertical:
            return fillOrigin_ == FillOrigin::Top ? uv.y >= 1.0f - fillAmount_ : uv.y <= fillAmount_;
        case FillMethod::Radial360:
            return RadialCovers(uv);
    }
    return true;
}

bool Image::RadialCovers(glm::vec2 uv) const {
    glm::vec2 d = uv - glm::vec2(0.5f);
    // The exact centre has no direction, so it counts as covered for any fill above zero.
    if (d == glm::vec2(0.0f)) return true;
    // The sweep starts pointing at the origin edge from the centre.
    float start = 0;
    switch (fillOrigin_) {
        case FillOrigin::Bottom:
            start = -0.5f * std::numbers::pi_v<float>;
            break;
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = 0.5f * std::numbers::pi_v<float>;
            break;
        case FillOrigin::Left:
            start = std::numbers::pi_v<float>;
            break;
    }
    // From the top, clockwise and half filled, the right edge's middle is at 0 - π/2, flipped to
    // π/2, within the limit of π. The left edge's middle ends at 3π/2 and is not covered.
    float angle = std::atan2(d.y, d.x) - start;  // counter-clockwise from the start
    if (fillClockwise_) angle = -angle;
    const float turn = 2.0f * std::numbers::pi_v<float>;
    angle = std::fmod(angle, turn);
    // fmod keeps the sign of its input, so negative angles are moved up into one full turn.
    if (angle < 0) angle += turn;
    return angle <= fillAmount_ * turn;
}

bool Image::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "fillAmount") return Graphic::SetAnimatedFloat(property, value);
    SetFillAmount(value);
    return true;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite_) return;
    // A pixelsPerUnit of zero or less counts as 1, which avoids dividing by zero.
    float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 1.0f;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite_->size / ppu);
}

}  // namespace engine

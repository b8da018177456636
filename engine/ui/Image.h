#pragma once

#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or, without one, a plain rectangle of its colour) filling its RectTransform.
//
// Filled images show only the fillAmount part of the picture: a bar growing from one edge
// (horizontal from the left or right, vertical from the bottom or top), or a pie sweeping around the
// centre (radial, starting from the origin edge, clockwise by default). The renderer reads the fill
// settings; FillCovers says which points are shown, for it and for tests.
// Besides a graphic's colour, animation tracks may drive "fillAmount".
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills use Left/Right, vertical ones Bottom/Top (the others fall back to Left and
    // Bottom); a radial fill starts from the middle of the given edge.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() : Graphic(true) {}

    const std::optional<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::optional<Sprite> sprite) { sprite_ = std::move(sprite); }

    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Where the picture goes in the RectTransform's local space: the whole rectangle, or with
    // preserveAspect the largest part of it with the sprite's proportions, centred.
    Rect drawRect() const;
    // Whether the fill shows the point at `uv` (0..1 across the drawn rectangle, from the lower left).
    // Always true unless the type is Filled.
    bool FillCovers(glm::vec2 uv) const;
    // Sizes the RectTransform to the sprite's pixels.
    void SetNativeSize();

    bool SetAnimatedFloat(std::string_view property, float value) override;

  private:
    bool RadialCovers(glm::vec2 uv) const;

    std::optional<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine

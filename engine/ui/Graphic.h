#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/AnimatedProperties.h"
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws in its object's RectTransform rectangle: the base of Image and Text.
//
// The renderer draws color × tint. The colour is the widget's own; the tint belongs to whatever is
// driving the widget's look (a button's pressed state), so neither overwrites the other.
//
// A raycast target catches touches landing on its rectangle, so nothing beneath it gets them.
//
// Animation tracks may drive "alpha" and the colour channels "color.r", "color.g", "color.b",
// "color.a" (alpha and color.a are the same value).
class Graphic : public Component, public AnimatedProperties {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    Color drawColor() const { return color_ * tint_; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    // The canvas it draws on: the nearest one at or above its object.
    Canvas* canvas() const;

    // Whether a touch at this screen point lands on it: active and enabled, a raycast target, and
    // inside its rectangle as scaled and turned on screen.
    virtual bool HitTest(glm::vec2 screenPoint) const;

    bool SetAnimatedFloat(std::string_view property, float value) override;

  protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_;
};

}  // namespace engine

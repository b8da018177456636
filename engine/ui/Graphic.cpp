/*
 * Gives drawable widgets their component lookups, animated colour channels and basic hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return object().GetComponentInParent<Canvas>();
}

// Values are stored unclamped. An unknown name changes nothing and returns false, so the caller
// can tell it wasn't taken.
bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "alpha" || property == "color.a")
        color_.a = value;
    else if (property == "color.r")
        color_.r = value;
    else if (property == "color.g")
        color_.g = value;
    else if (property == "color.b")
        color_.b = value;
    else
        return false;
    return true;
}

// Masks aren't considered here; EventSystem checks the clip separately.
bool Graphic::HitTest(glm::vec2 screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    return rt && rt->Contains(screenPoint);
}

}  // namespace engine

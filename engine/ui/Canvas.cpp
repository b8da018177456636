/*
 * Works out a canvas's scale, size and drawing order from its place in the object tree. Scale and
 * size are taken from the outermost canvas, found by climbing from parent to parent, while the
 * sort order may stop earlier at a canvas that overrides it. Nothing is cached, so changes to the
 * screen, the fields or the hierarchy show at the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

// Starts at the parent object, so a canvas never finds itself; objects without a canvas in between
// are skipped.
const Canvas* ParentCanvas(const Canvas& canvas) {
    for (const Object* o = canvas.object().parent(); o; o = o->parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, ScreenMatch match, float matchWidthOrHeight) {
    // An empty screen or reference gives 1, which avoids dividing by zero and taking the logarithm
    // of zero below.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    switch (match) {
        case ScreenMatch::Shrink:
            // A 1440×1920 screen against 1080×1920 has ratios 1.33 and 1, so the scale is 1 and
            // the canvas is 1440 units wide.
            return std::min(byWidth, byHeight);
        case ScreenMatch::Expand:
            return std::max(byWidth, byHeight);
        case ScreenMatch::MatchWidthOrHeight: {
            // In log space a screen twice as wide and half as tall lands back on 1 at a 0.5 match.
            float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            float logScale = std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t;
            return std::exp2(logScale);
        }
    }
    return 1.0f;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    // A nested canvas's own scale settings are ignored; the root answers itself in a single
    // further call.
    if (root != this) return root->scaleFactor();
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
    return ScaleFor(screenSize(), referenceResolution, screenMatch, matchWidthOrHeight);
}

glm::vec2 Canvas::screenSize() const {
    const Screen& screen = world().Get<Input>().screen();
    return {float(screen.width), float(screen.height)};
}

glm::vec2 Canvas::size() const {
    return screenSize() / rootCanvas()->scaleFactor();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* up = ParentCanvas(*root))
        root = up;
    return root;
}

Canvas* Canvas::rootCanvas() {
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<Canvas*>(std::as_const(*this).rootCanvas());
}

int Canvas::effectiveSortOrder() const {
    const Canvas* c = this;
    // Climbs until a canvas overrides sorting or has no parent canvas. A plain canvas with order 7
    // inside a root with order 3 therefore draws with 3.
    while (!c->overrideSorting) {
        const Canvas* up = ParentCanvas(*c);
        if (!up) break;
        c = up;
    }
    return c->sortOrder;
}

}  // namespace engine

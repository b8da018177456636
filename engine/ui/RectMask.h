#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Clips everything below its object to its RectTransform's rectangle, for drawing and for touches:
// the viewport of a scroll view, so rows scrolled out of sight can neither show nor be tapped.
// Its own object's graphics are not clipped.
class RectMask : public Component {};

}  // namespace engine

#pragma once

#include "engine/scene/Component.h"

// Governs the frame rate from what the device manages.
class ScreenOptimizer : public engine::Component {};

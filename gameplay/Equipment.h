#pragma once

#include "engine/scene/Component.h"
#include "gameplay/BodyPart.h"

// A piece a figure can wear, and the body part it belongs on.
class Equipment : public engine::Component {
  public:
    BodyPart::BODY_PART part = BodyPart::BODY_PART::NONE;
};

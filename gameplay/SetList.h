#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One row of the board's rule list: the row itself, the rule's icon and its text.
class SetList : public engine::Component {
  public:
    engine::Ref<engine::Object> thisObj;
    engine::Ref<engine::Image> setImage;
    engine::Ref<engine::Text> infoText;
};

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The shop screen over the doctor's room. This first version has the money, Play and Home; the
// item rows and the carousel come with the shop itself.
class UIShop : public engine::Component {
  public:
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Button> backHome;
    engine::Ref<engine::Button> play;

    // Once, after the screen has been built.
    void Init();
    // Every entry into the shop state.
    void EnableUIShop();
    void CheckSkin();
    void Play();
    void Home();
};

#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
}

// A three-page job browser with a Home button; built at start-up, opened by no screen state.
class UIJobSelect : public engine::Component {
  public:
    engine::Ref<engine::Button> home;
    engine::Ref<engine::Button> play;
    engine::Ref<engine::Button> nextPage;
    engine::Ref<engine::Button> prevPage;
    // The page shown.
    int32_t jobID = 0;
    std::array<engine::Ref<engine::Object>, 3> page;

    void Play();
    void NextPage();
    void PrevPage();
    void Home();

  protected:
    void Awake() override;

  private:
    void ShowPage(int32_t next);
};

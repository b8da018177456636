#pragma once

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

// The fight as the stage content plays it, on the patient who starts it: once the queue has turned
// the two fighters towards each other, they brawl for a while, and then the level controller is told
// the fight is over so it can take both to quarantine.
class FightCue : public engine::Component {
  public:
    static constexpr const char* kFightState = "Fight";
    double fightLength = 3.0;

  protected:
    void Update() override;

  private:
    engine::Routine _Brawl();
    bool started_ = false;
};

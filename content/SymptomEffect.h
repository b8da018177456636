#pragma once

#include "engine/scene/Component.h"

// Starts a spawned effect's emitter a moment after the effect appears, by when the particle manager
// has put it in place, so no puff is born where the template was built. With `speed` set, particles
// fly along the effect's forward axis (the cough follows the patient's mouth).
class SymptomEffect : public engine::Component {
  public:
    float delay = 0.05f;
    float speed = 0.0f;

  protected:
    void Update() override;

  private:
    float age_ = 0.0f;
    bool playing_ = false;
};

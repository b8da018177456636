#pragma once

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

// The sample scene's check that routines run: one that waits a frame and ends.
class FirebaseTest : public engine::Component {
  public:
    bool finished() const { return finished_; }

  protected:
    void Start() override;

  private:
    engine::Routine WaitAFrame();

    bool finished_ = false;
};

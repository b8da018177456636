#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// Symptom effects on a patient's model, called from its animation clips at marked moments. Dizzy and
// cough spawn through the particle manager so they outlive the model; tremble, sick and fever switch
// on the model's own effect objects, which stay on until the model hides them again.
class ParticleSetupAnimation : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static constexpr float kDizzyTime = 4.0f;
    static constexpr float kCoughTime = 0.7f;
    // The dizzy stars hang here, over the inspection spot.
    static constexpr glm::vec3 kDizzyAt{0.0f, 2.0f, 0.0f};

    engine::Ref<engine::Object> tremble;
    engine::Ref<engine::Object> sick;
    engine::Ref<engine::Object> fever;
    // Where the cough starts and which way it points.
    engine::Ref<engine::Object> coughtSet;

    void CallDizzy();
    void CallCough();
    void CallTremble() { Show(tremble); }
    void CallSick() { Show(sick); }
    void CallFever() { Show(fever); }

    // Whether a patient standing at `position` is the one the dizzy stars hang over.
    static bool UnderDizzyStars(const glm::vec3& position);

    bool OnAnimationEvent(std::string_view name) override;

  private:
    static void Show(const engine::Ref<engine::Object>& effect);
};

#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Button;
}  // namespace engine

// The bribe offer: the player takes the money by watching a rewarded video, or refuses it. Each
// showing of the popup settles one offer, once.
class UIBribe : public engine::Component, public engine::AnimationEventReceiver {
  public:
    engine::Ref<engine::Button> watchAds;
    engine::Ref<engine::Button> decline;
    // Its "Close" state ends by calling SetFalseObject.
    engine::Ref<engine::Animator> anim;

    void WatchAds();
    // The video's reward: the money, the popup hidden, the patient sent home.
    void AdsDone();
    // Refused, or the video failed while showing: the patient goes to quarantine.
    void Decline();
    void SetFalseObject();

    bool OnAnimationEvent(std::string_view name) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    // One answer per offer: a second reward event, or a tap during the closing animation, would
    // otherwise move the queue on a second time.
    bool answered_ = false;
};

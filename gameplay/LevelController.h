#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

class Character;
class GameManager;

// The stage's patient queue, a component on the stage instance with the patients as its children.
// It fills the board for the patient under inspection, moves the queue on after each verdict, runs
// the encounters (fight, escape and catch, temperature check, bribe), turns the music layers up with
// the provisional stars and tells the game manager when the queue is done.
class LevelController : public engine::Component {
  public:
    static constexpr float kPlaceInLine = 1.3f;
    // The line waits a step to the side of the spot, so the next in line stands beside the patient
    // under inspection instead of poking out behind them.
    static constexpr float kLineAside = 0.85f;

    // Where place `place` of the line stands, from the inspection spot (place 0 is the spot).
    static glm::vec3 PlaceInLine(int place);

    // Set in the content.
    std::vector<Enums::STATUS> statusNeeded;
    std::array<engine::ClipPtr, 3> song;
    engine::Ref<engine::Object> confetti;

    // Set by Init: the icons of the real rules, packed at the front in rule order.
    std::vector<std::optional<engine::Sprite>> spriteStatus;

    void Init();
    // Moves the queue on to the next patient after a verdict, a bribe or a fight.
    void ChangingCurrentCharacter();
    // Arrival of a patient's walk: at the inspection spot, or at its next place in the line.
    void StopWalking(Character& a, bool isCenter);
    // 0 to 3 stars from the share of correct verdicts so far.
    int TempStar() const;
    // True once nobody is left to inspect and no verdict walk is still under way, so the stage ends
    // with the last walk-off and not with an earlier one that is still arriving.
    bool FinishCheck() const;
    void SetConfetti(bool isActive);

    // Encounters.
    void FightingScene();
    // Called by the stage content when the fight has played out.
    void AfterFight();
    bool CheckEscapeScene();
    void EscapeScene();
    // The catch popup's bar is full: the runner is handcuffed.
    void AfterEscapeScene();
    void AfterHandcuff();
    // The run completed without a catch.
    void LetHimEscape();
    // A tap on the play area while the temperature is hidden.
    void CheckCelcius();
    void AfterCheck();
    void AfterWatchBribing();
    void CancelWatchBribing();
    // A patient at the spot who wants to bribe, with a video to offer for it: no card, the offer.
    bool BribeOffered(const Character& patient) const;
    // Puts the offer up, once. Arriving at the spot does it, unless a runner is being chased (the
    // offer would cover the catch); then, or for the first in line who never walks up, the card's
    // turn does it (GameManager::OpenID).
    void OfferBribe(Character& patient);

    Character* CurrentCharacter() const { return currentCharacter_.get(); }
    void CurrentCharacter(Character* character);
    int StatusNeededLength() const { return statusNeededLength_; }
    void StatusNeededLength(int length) { statusNeededLength_ = length; }
    const std::vector<engine::Ref<Character>>& listCharacter() const { return listCharacter_; }
    Character* charaPanic() const { return charaPanic_.get(); }
    int counterCharacter() const { return counterCharacter_; }
    int totalCharacter() const { return totalCharacter_; }
    bool isAfterFight() const { return isAfterFight_; }

  protected:
    void OnDestroy() override;

  private:
    Character* At(int line) const;
    void FillBoard();
    void StartBeats();
    void WalkQueue();
    void WalkToCenter(Character& patient);
    void StepForward(Character& patient);
    void ArriveAtCenter(Character& patient);
    void SettleBribe(bool accepted);
    void DetachCamera();
    void ReturnCamera();
    void PlayBoard(const char* state);

    engine::Routine _FillBoardAfter(double seconds);
    engine::Routine _AfterFight(engine::Ref<Character> fighter, engine::Ref<Character> opponent);
    engine::Routine _EscapeCamera(engine::Ref<Character> runner);
    engine::Routine _Handcuff();
    engine::Routine _CheckCelcius();
    engine::Routine _AfterCheck();

    std::vector<engine::Ref<Character>> listCharacter_;
    engine::Ref<Character> currentCharacter_;
    engine::Ref<Character> charaPanic_;
    engine::Ref<Character> briber_;
    engine::Tween run_;
    int statusNeededLength_ = 0;
    int counterCharacter_ = 0;
    int totalCharacter_ = 0;
    bool isAfterFight_ = false;
};

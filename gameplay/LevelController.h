#pragma once

#include <vector>

#include "core/Enums.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

class Character;

// The stage's patient queue and its star count; a component on the stage instance.
class LevelController : public engine::Component {
  public:
    // Set in the content.
    std::vector<Enums::STATUS> statusNeeded;
    engine::Ref<engine::Object> confetti;

    void Init();
    // Moves the queue on to the next patient after a verdict, a bribe or a fight.
    void ChangingCurrentCharacter();
    // 0 to 3 stars from the share of correct verdicts so far.
    int TempStar() const;
    // True once no patient is left to inspect.
    bool FinishCheck() const { return counterCharacter_ >= totalCharacter_; }
    void SetConfetti(bool isActive);

    Character* CurrentCharacter() const { return currentCharacter_.get(); }
    void CurrentCharacter(Character* character) { currentCharacter_ = character; }
    int StatusNeededLength() const { return statusNeededLength_; }
    void StatusNeededLength(int length) { statusNeededLength_ = length; }
    const std::vector<engine::Ref<Character>>& listCharacter() const { return listCharacter_; }
    int counterCharacter() const { return counterCharacter_; }
    int totalCharacter() const { return totalCharacter_; }

  private:
    std::vector<engine::Ref<Character>> listCharacter_;
    engine::Ref<Character> currentCharacter_;
    int statusNeededLength_ = 0;
    int counterCharacter_ = 0;
    int totalCharacter_ = 0;
};

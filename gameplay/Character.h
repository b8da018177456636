#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/scene/Component.h"

// One patient in a stage's queue: who the content says they are, and what the player sees of it.
class Character : public engine::Component {
  public:
    // Set in the content.
    float celcius = 36.5f;
    std::vector<Enums::STATUS> status;
    bool isSick = false;
    Enums::SICKNESS sickness = Enums::SICKNESS::NONE;
    Enums::SKINCOLOR skinColor = Enums::SKINCOLOR::NONE;
    bool hideCelcius = false;
    bool wantEscape = false;
    bool wantBribe = false;
    bool wantFight = false;
    bool isMale = true;
    int noChar = 0;

    const std::string& CharaName() const { return charaName_; }
    void CharaName(std::string name) { charaName_ = std::move(name); }
    float Celcius() const { return celcius; }
    const std::vector<Enums::STATUS>& Status() const { return status; }
    bool IsSick() const { return isSick; }
    bool WantBribe() const { return wantBribe; }
    bool IsFakeID() const { return isFakeID_; }
    int CurrentLine() const { return currentLine_; }
    void CurrentLine(int line) { currentLine_ = line; }
    bool IsChecked() const { return isChecked_; }
    void IsChecked(bool checked) { isChecked_ = checked; }

    // A patient whose status list lacks STAT_NOT_FAKE_ID carries a fake card.
    bool CheckFakeID() const;
    bool CheckMask() const;

  protected:
    void Start() override;

  private:
    bool Has(Enums::STATUS wanted) const;

    std::string charaName_;
    bool isFakeID_ = false;
    int currentLine_ = 0;
    bool isChecked_ = false;
};

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/UserData.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class ShortNote;
class UIMissedList;

// The screen after a stage, in two phases its animator plays. The earnings phase shows the stars with
// a rating line, the money earned by source, the people sent home and to quarantine, and the player's
// money, with a rewarded video that pays the patients' and bribe money again. The vaccine phase funds
// the vaccine of the current virus with donations of 200 and 500; once the funds reach its price the
// virus is cured and the exterminated notice opens.
//
// The funds are the saved VaccinePercentage: an amount of money, not a percentage; the percentage on
// screen is derived from it. Once all six viruses are cured the outbreak is over: the vaccine phase
// says so, offers no donation and checks nothing.
class UIResult : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static constexpr int kVirusCount = UserData::kVirusCount;
    static constexpr std::array<int, 2> kDonations{200, 500};
    // What a donation button's cover says.
    static constexpr const char* kDonated = "DONATED";
    static constexpr const char* kNeedPrefix = "NEED $";
    static constexpr const char* kAllCured = "ALL CURED";
    static constexpr int kFillSteps = 10;
    static constexpr double kFillStepSeconds = 0.03;
    static constexpr double kFillSettleSeconds = 0.5;
    static constexpr float kNoticeDelay = 0.5f;

    engine::Ref<engine::Animator> anim;
    // [0] and [1] lead to the vaccine phase, [2] to the next stage.
    std::array<engine::Ref<engine::Button>, 3> nextStage;
    engine::Ref<engine::Button> contPhase;
    // Its parent object is shown or hidden as a whole.
    engine::Ref<engine::Button> watchAds;
    engine::Ref<engine::Button> shop;
    // [0] donates 200, [1] donates 500.
    std::array<engine::Ref<engine::Button>, 2> vaccine;
    std::vector<engine::Ref<engine::Object>> stars;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> vaccineComplete;
    engine::Ref<engine::Text> money;
    engine::Ref<engine::Text> awesomeText;
    engine::Ref<engine::Text> donateText;
    engine::Ref<engine::Text> fillText;
    engine::Ref<engine::Text> filledText;
    // The stage's wrong verdicts, behind a button on the earnings.
    engine::Ref<UIMissedList> missedList;
    // The answer to a touch the blocker keeps out while the bar fills.
    engine::Ref<ShortNote> nudge;
    // Stars sounded so far.
    int32_t star = 0;
    // Rows: [0] patients' money, [1] bribe money, [2] quarantined, [3] sent home.
    std::array<engine::Ref<engine::Object>, 4> earningObj;
    std::array<engine::Ref<engine::Text>, 4> earningText;
    engine::Ref<engine::Image> fillDonate;
    engine::Ref<engine::Image> filledDonate;
    // Covers over the donation buttons: up when a donation is not affordable or already made.
    std::array<engine::Ref<engine::Object>, 2> donateComplete;
    std::array<engine::Ref<engine::Image>, 2> virus;
    // Indexed by the current virus.
    std::vector<engine::Sprite> virusSpr;
    // What the running fill has still to show of a donation already saved.
    float temp = 0.0f;

    // A donation is moving the bar up, and the blocker keeps the screen's buttons out meanwhile.
    bool Filling() const { return filling_; }
    // The two phases and the funding card of "BarState", shown and hidden whole by the screen so that
    // only the phase on show takes touches; the animations only move and scale them.
    engine::Ref<engine::Object> earningPhase;
    engine::Ref<engine::Object> vaccinePhase;
    engine::Ref<engine::Object> fundingView;
    // The name of the virus being funded, under its pictures, and the funding card's heading.
    engine::Ref<engine::Text> virusName;
    engine::Ref<engine::Text> fundingHeading;

    // The vaccine's price for a virus index; 0 past the last virus.
    static int FundNeeded(int disease);
    // The rating line for 0 to 3 stars.
    static const char* Rating(int stars);
    // "… disease has been cured" for a virus index; empty past the last one.
    static std::string CureLine(int disease);
    static std::string VirusName(int disease);
    // The funding card's heading: which vaccine is being funded, or that every one is.
    static std::string FundingHeading(int disease);
    // floor(funds / price × 100) in single precision; 0 without a price.
    static int FundingPercent(float funds, float price);
    // The shortest decimal that reads back as the same single-precision number: 1500, 20, 12.5.
    static std::string Amount(float value);
    // "Fund the vaccine\n$<funds>/$<price>".
    static std::string FundingLine(float funds, float price);

    int FundNeeded() const;
    bool OutbreakOver() const;

    void EnableUIResult();
    void StarSFX();
    void CheckVaccine();
    void RaycastTarget();
    void NextPhase();
    void WatchAds();
    void Vaccine(int id);
    engine::Routine FillText(float percent);
    void Skip();
    void VaccineComplete();
    void Shop();
    void NextStage();

    bool OnAnimationEvent(std::string_view name) override;

  protected:
    void Awake() override;

  private:
    void ShowFunds();
    void CoverUnaffordable(int money);
    void SayWhyCovered(size_t index, const std::string& why) const;
    void ShowVirus(int disease);
    void RewardEarned();
    void SetPhaseButtons(bool interactable);

    bool filling_ = false;
};

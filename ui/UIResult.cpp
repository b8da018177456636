/*
 * Runs the result screen in two phases, earnings first and vaccine funding second. EnableUIResult
 * resets and fills the screen; NextPhase, pressed directly or reached through the rewarded video,
 * switches to the donations. A donation goes from Vaccine through the FillText animation to
 * VaccineComplete, which Skip calls directly; that either cures the virus and asks for the notice
 * or shows how far the funding has come. Money and funds stay in GameManager, while temp holds the
 * part of a donation the bar has yet to show. Animation events come back through OnAnimationEvent.
 */
#include "ui/UIResult.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelController.h"
#include "services/AdsZABManager.h"
#include "ui/UIManager.h"
#include "ui/UIMissedList.h"
#include "ui/UiAnalytics.h"
#include "ui/UiFeedback.h"

namespace {

constexpr const char* kVirusNames[UIResult::kVirusCount] = {"In-Vasion", "In-Sanity", "LoveSick",
                                                            "Polka",     "Sea-Sick",  "Krezi-Snel"};
constexpr int kPrices[UIResult::kVirusCount] = {1500, 1900, 2600, 3100, 3800, 4700};

// Indexes from kVirusCount up mean that every virus is cured, so the name and price tables must
// not be read with them.
bool KnownVirus(int disease) {
    return disease >= 0 && disease < UIResult::kVirusCount;
}

int StageStars() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->levelController() : nullptr;
    return level ? level->TempStar() : 0;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void Show(const engine::Ref<engine::Object>& object, bool show) {
    if (object) object->SetActive(show);
}

void SetRow(const engine::Ref<engine::Object>& row, const engine::Ref<engine::Text>& text,
            const std::string& value) {
    SetText(text, value);
    Show(row, true);
}

std::string MoneyLine(int money) {
    return "Your Money: $" + std::to_string(money);
}

}  // namespace

int UIResult::FundNeeded(int disease) {
    return KnownVirus(disease) ? kPrices[disease] : 0;
}

const char* UIResult::Rating(int stars) {
    static constexpr const char* kLines[] = {"TRY AGAIN!", "Try Harder!", "Not Bad!", "Awesome!"};
    return stars >= 0 && stars <= 3 ? kLines[stars] : "";
}

std::string UIResult::VirusName(int disease) {
    return KnownVirus(disease) ? kVirusNames[disease] : "";
}

std::string UIResult::FundingHeading(int disease) {
    if (!KnownVirus(disease)) return "EVERY VACCINE FUNDED";
    std::string heading = VirusName(disease) + " VACCINE";
    for (char& c : heading)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return heading;
}

std::string UIResult::CureLine(int disease) {
    return KnownVirus(disease) ? VirusName(disease) + " disease has been cured" : "";
}

// Rounds down, so 1000 of 1500 is 66, not 67. A price of 0, as FundNeeded gives for an unknown
// virus, returns 0 instead of dividing by zero.
int UIResult::FundingPercent(float funds, float price) {
    if (price <= 0.0f) return 0;
    return int(std::floor(funds / price * 100.0f));
}

// Shortest text that reads back as the same float: 1500.0f comes out as "1500", with no trailing
// zeros.
std::string UIResult::Amount(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string UIResult::FundingLine(float funds, float price) {
    return "Fund the vaccine\n$" + Amount(funds) + "/$" + Amount(price);
}

int UIResult::FundNeeded() const {
    GameManager* game = GameManager::Instance();
    return game ? FundNeeded(game->UnlockableDisease()) : 0;
}

bool UIResult::OutbreakOver() const {
    GameManager* game = GameManager::Instance();
    return game && game->UnlockableDisease() >= kVirusCount;
}

void UIResult::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (nextStage[0]) nextStage[0]->onClick.AddListener([this] { NextPhase(); });
    if (nextStage[1]) nextStage[1]->onClick.AddListener([this] { NextPhase(); });
    if (nextStage[2]) nextStage[2]->onClick.AddListener([this] { NextStage(); });
    if (contPhase) contPhase->onClick.AddListener([this] { Skip(); });
    if (watchAds) watchAds->onClick.AddListener([this] { WatchAds(); });
    if (vaccine[0]) vaccine[0]->onClick.AddListener([this] { Vaccine(0); });
    if (vaccine[1]) vaccine[1]->onClick.AddListener([this] { Vaccine(1); });
    if (shop) shop->onClick.AddListener([this] { Shop(); });
}

void UIResult::EnableUIResult() {
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!game || !ui) return;
    star = 0;
    temp = 0.0f;
    filling_ = false;
    SetPhaseButtons(true);
    Show(earningPhase, true);
    Show(vaccinePhase, false);
    Show(fundingView, false);
    ShowVirus(game->UnlockableDisease());
    if (missedList) missedList->Fill(game->levelController());
    // A cure announced on an earlier result screen is news no longer.
    SetText(vaccineComplete, "");
    // Cleared before CoverUnaffordable runs, since that takes a cover already up for a donation
    // made on this screen.
    for (const auto& cover : donateComplete)
        Show(cover, false);
    UiFeedback::Sound(Enums::SFX::WIN);

    const StageEarnings& earned = game->Earnings();
    SetText(coinText, "Total: " + std::to_string(earned.Total()));
    SetText(money, MoneyLine(game->Money()));
    for (const auto& mark : stars)
        Show(mark, false);
    for (const auto& row : earningObj)
        Show(row, false);
    int rating = StageStars();
    for (int i = 0; i < rating && size_t(i) < stars.size(); ++i)
        Show(stars[size_t(i)], true);
    SetText(awesomeText, Rating(rating));

    // Pay from patients is the one row that stays hidden at zero; the bribe and verdict rows show
    // even then.
    if (earned.patientsMoney() > 0)
        SetRow(earningObj[0], earningText[0], "$" + std::to_string(earned.patientsMoney()));
    SetRow(earningObj[2], earningText[2], std::to_string(ui->quarantined) + "x");
    SetRow(earningObj[3], earningText[3], std::to_string(ui->cleared) + "x");
    SetRow(earningObj[1], earningText[1], "$" + std::to_string(earned.bribeMoney()));
    ShowFunds();
    CoverUnaffordable(game->Money());

    engine::Object* watchGroup = watchAds ? watchAds->object().parent() : nullptr;
    AdsZABManager* ads = game->adsManager.get();
    bool offerVideo = ads && ads->CheckRewardedVideo();
    if (nextStage[0]) nextStage[0]->object().SetActive(!offerVideo);
    if (watchGroup) watchGroup->SetActive(offerVideo);

    // Zeroed only now, after the rows above have read them, so the next stage counts from 0.
    ui->cleared = 0;
    ui->quarantined = 0;
}

// Each event counts one star, and the sound plays only if the rating reaches it: with 2 stars the
// third event is silent.
void UIResult::StarSFX() {
    ++star;
    static constexpr Enums::SFX kSounds[] = {Enums::SFX::STAR_1, Enums::SFX::STAR_2, Enums::SFX::STAR_3};
    if (star <= 3 && StageStars() >= star) UiFeedback::Sound(kSounds[star - 1]);
}

void UIResult::CheckVaccine() {
    SetPhaseButtons(true);
}

void UIResult::RaycastTarget() {
    if (UIManager* ui = UIManager::Instance()) ui->RaycastTarget(false);
}

// Disables both buttons that lead here, so a second press cannot restart the phase; the
// CheckVaccine event turns them on again.
void UIResult::NextPhase() {
    UiFeedback::Accept();
    if (GameManager* game = GameManager::Instance()) SetText(money, MoneyLine(game->Money()));
    SetPhaseButtons(false);
    Show(earningPhase, false);
    Show(vaccinePhase, true);
    if (anim) anim->Play("VaccineEnter");
}

void UIResult::WatchAds() {
    UiFeedback::Accept();
    GameManager* game = GameManager::Instance();
    AdsZABManager* ads = game ? game->adsManager.get() : nullptr;
    if (!ads) return;
    // The callbacks can run after this call has returned, so they hold a Ref and test it first;
    // the second moves on without the reward.
    engine::Ref<UIResult> self(this);
    ads->ShowRewardedVideo(
        [self] {
            if (self) self->RewardEarned();
        },
        [self] {
            if (self) self->NextPhase();
        });
}

void UIResult::RewardEarned() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // Paid in before NextPhase, which reads Money() again for the line on screen.
    game->Receive(game->Earnings().DoubleMoneyReward());
    SetText(coinText, "Total: " + std::to_string(game->Earnings().DoubleMoneyTotal()));
    NextPhase();
    UiAnalytics::Report("ClickRetryAds", "Level", std::to_string(game->Level()));
}

void UIResult::Vaccine(int id) {
    GameManager* game = GameManager::Instance();
    if (!game || id < 0 || id > 1) return;
    const engine::Ref<engine::Object>& cover = donateComplete[size_t(id)];
    int amount = kDonations[size_t(id)];
    // The covers keep the finger off; this keeps the money from going below 0 whatever presses it.
    if ((cover && cover->activeSelf()) || game->Money() < amount || OutbreakOver()) return;
    UiFeedback::Accept();
    if (!game->Donate(amount)) return;
    UiAnalytics::Report("Donate", "Coin", std::to_string(amount));
    StartRoutine(FillText(float(amount)));
    SetText(money, MoneyLine(game->Money()));
    // This cover gets its own label first; CoverUnaffordable then finds it active and leaves the
    // text alone while it covers what the remaining money cannot pay for.
    Show(cover, true);
    SayWhyCovered(size_t(id), kDonated);
    CoverUnaffordable(game->Money());
    UiFeedback::Sound(Enums::SFX::FILLBAR);
    // Blocks touches while the bar fills; the RaycastTarget event lowers the blocker again.
    if (UIManager* ui = UIManager::Instance()) ui->RaycastTarget(true);
}

// Counts temp down from the donation to 0, with ShowFunds drawing the saved funds less temp at
// every step, then lets VaccineComplete judge the result.
engine::Routine UIResult::FillText(float percent) {
    // The donation is saved whole already; the steps only move the bar up to it.
    filling_ = true;
    temp = percent;
    const float step = float(int(percent) / kFillSteps);
    // A donation below ten steps' worth would never finish; it goes in as one.
    const float increment = step > 0.0f ? step : percent;
    while (temp > 0.0f) {
        ShowFunds();
        temp -= increment;
        co_await engine::WaitForRealSeconds(kFillStepSeconds);
    }
    // Uneven steps leave temp below 0: 25 in steps of 2 ends at -1, and drawing that would show
    // more than was saved.
    temp = 0.0f;
    ShowFunds();
    co_await engine::WaitForSeconds(kFillSettleSeconds);
    filling_ = false;
    VaccineComplete();
}

void UIResult::Skip() {
    UiFeedback::Accept();
    VaccineComplete();
    if (UIManager* ui = UIManager::Instance()) ui->RaycastTarget(true);
}

void UIResult::VaccineComplete() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const float funds = game->VaccinePercentage();
    const int price = FundNeeded();
    // OutbreakOver is tested first because the price is 0 by then: the funds would pass as enough
    // and start another cure. It also keeps the divisions below from dividing by 0.
    if (OutbreakOver() || funds < float(price)) {
        SetPhaseButtons(false);
        int percent = OutbreakOver() ? 100 : FundingPercent(funds, float(price));
        SetText(filledText, std::to_string(percent) + "%");
        SetText(fundingHeading, FundingHeading(game->UnlockableDisease()));
        if (filledDonate) filledDonate->SetFillAmount(OutbreakOver() ? 1.0f : funds / float(price));
        Show(fundingView, true);
        if (anim) anim->Play("BarState");
        return;
    }
    UiFeedback::Sound(Enums::SFX::VACCINE);
    // Read before Cure is called, so the line names the virus just paid for. With six viruses,
    // index 4 passes true to Cure and index 5, the last, passes false.
    const int cured = game->UnlockableDisease();
    SetText(vaccineComplete, CureLine(cured));
    // After the last virus there is nothing new to announce.
    game->Cure(cured + 1 < kVirusCount);
    SetPhaseButtons(false);
    if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::VACCINE, kNoticeDelay);
}

void UIResult::Shop() {
    UiFeedback::Accept();
    if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolumeSilence();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(Enums::UISTATE::SHOP, 0);
}

void UIResult::NextStage() {
    UiFeedback::Accept();
    SetPhaseButtons(false);
    if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolumeSilence();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0.0f, true, false);
}

// A name that matches none of these runs nothing and returns false, so renaming an event in an
// animation means renaming it here too.
bool UIResult::OnAnimationEvent(std::string_view name) {
    if (name == "StarSFX") {
        StarSFX();
    } else if (name == "CheckVaccine") {
        CheckVaccine();
    } else if (name == "RaycastTarget") {
        RaycastTarget();
    } else {
        return false;
    }
    return true;
}

void UIResult::ShowFunds() {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    if (OutbreakOver()) {
        SetText(fillText, "100%");
        SetText(donateText, "The outbreak is over\nEvery virus is cured");
        if (fillDonate) fillDonate->SetFillAmount(1.0f);
        return;
    }
    // temp holds back what the bar has not reached: with 1000 saved, 500 of it new, and a price of
    // 1500, the fill starts at 33% and ends at 66%.
    const float funds = game->VaccinePercentage() - temp;
    const float price = float(FundNeeded());
    const bool full = funds / price * 100.0f >= 100.0f;
    SetText(fillText, full ? std::string("100%") : std::to_string(FundingPercent(funds, price)) + "%");
    if (fillDonate) fillDonate->SetFillAmount(funds / price);
    SetText(donateText, FundingLine(funds, price));
}

// Here funds is the player's money, not the vaccine's. Covers are only put up, not taken down;
// EnableUIResult clears them for the next result. Once the outbreak is over, each cover goes up
// whatever the money.
void UIResult::CoverUnaffordable(int funds) {
    const bool over = OutbreakOver();
    for (size_t i = 0; i < donateComplete.size(); ++i) {
        if (!over && funds >= kDonations[i]) continue;
        // A cover already up for a donation made keeps saying so.
        const bool used = donateComplete[i] && donateComplete[i]->activeSelf();
        Show(donateComplete[i], true);
        if (!used) SayWhyCovered(i, over ? kAllCured : kNeedPrefix + std::to_string(kDonations[i]));
    }
}

void UIResult::SayWhyCovered(size_t index, const std::string& why) const {
    engine::Object* cover = donateComplete[index].get();
    if (engine::Text* label = cover ? cover->GetComponentInChildren<engine::Text>(true) : nullptr)
        label->SetText(why);
}

void UIResult::ShowVirus(int disease) {
    SetText(virusName, KnownVirus(disease) ? VirusName(disease) + " virus" : "");
    // With no pictures, size() - 1 below would wrap round to a huge index.
    if (virusSpr.empty()) return;
    // Once the outbreak is over the last virus stays pictured, under the line that says so.
    size_t index = KnownVirus(disease) ? size_t(disease) : virusSpr.size() - 1;
    if (index >= virusSpr.size()) return;
    for (const auto& picture : virus)
        if (picture) picture->SetSprite(virusSpr[index]);
}

// Touches only the two buttons that lead to NextPhase; the third, for NextStage, keeps its state.
void UIResult::SetPhaseButtons(bool interactable) {
    for (size_t i = 0; i < 2; ++i)
        if (nextStage[i]) nextStage[i]->SetInteractable(interactable);
}

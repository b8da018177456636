/*
 * Checks the result screen: its price and text tables, the stars and earnings, and the donations
 * that fund a vaccine. SetUp plays into a real stage; Open then sets the counts and earnings and
 * enters RESULT, and ToVaccinePhase moves on to the donations. A donation is taken and saved at
 * once, the bar climbs to it afterwards, and only then does the screen check whether the virus is
 * cured. Several tests depend on that timing, so their waits add up to points between those steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/StageEarnings.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsZABManager.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIResult.h"
#include "ui/UIVaccined.h"

using Enums::UISTATE;

TEST(ResultTables, PricesRatingsAndCureLinesByIndex) {
    struct Case {
        int index;
        int price;
        const char* cure;
    };
    // Only indices 0 to 5 name a virus. Below and above them the price is 0 and the line is empty,
    // so an index of 6, reached after the last cure, is a valid input.
    const Case cases[] = {{-1, 0, ""},
                          {0, 1500, "In-Vasion disease has been cured"},
                          {1, 1900, "In-Sanity disease has been cured"},
                          {2, 2600, "LoveSick disease has been cured"},
                          {3, 3100, "Polka disease has been cured"},
                          {4, 3800, "Sea-Sick disease has been cured"},
                          {5, 4700, "Krezi-Snel disease has been cured"},
                          {6, 0, ""},
                          {7, 0, ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(UIResult::FundNeeded(c.index), c.price) << c.index;
        EXPECT_EQ(UIResult::CureLine(c.index), c.cure) << c.index;
    }
    const char* ratings[] = {"TRY AGAIN!", "Try Harder!", "Not Bad!", "Awesome!"};
    for (int s = 0; s < 4; ++s)
        EXPECT_STREQ(UIResult::Rating(s), ratings[s]);
}

TEST(ResultTables, NumberFormats) {
    struct Percent {
        float funds, price;
        int percent;
    };
    // Percentages are cut, not rounded: 1499 of 1500 is 99.93 and reads 99, so 100 never shows
    // before the price is met. Above the price the number goes on, 1700 of 1500 giving 113, and a
    // price of 0 gives 0 instead of a division by zero.
    const Percent percents[] = {{0, 1500, 0},      {200, 1500, 13},   {1499, 1500, 99},
                                {1500, 1500, 100}, {1700, 1500, 113}, {950, 1900, 50},
                                {1, 4700, 0},      {4699, 4700, 99},  {200, 0, 0}};
    for (const Percent& p : percents)
        EXPECT_EQ(UIResult::FundingPercent(p.funds, p.price), p.percent) << p.funds << "/" << p.price;

    struct Amount {
        float value;
        const char* text;
    };
    // Whole amounts are written without a decimal point and others keep their decimals.
    const Amount amounts[] = {{1500.0f, "1500"}, {20.0f, "20"}, {0.0f, "0"},
                              {12.5f, "12.5"},   {0.1f, "0.1"}, {4700.0f, "4700"}};
    for (const Amount& a : amounts)
        EXPECT_EQ(UIResult::Amount(a.value), a.text);
    EXPECT_EQ(UIResult::FundingLine(0, 1500), "Fund the vaccine\n$0/$1500");
    EXPECT_EQ(UIResult::FundingLine(1700, 1500), "Fund the vaccine\n$1700/$1500");
}

namespace {

class Result : public ScreensFixture {
  protected:
    void SetUp() override {
        BootToMenu();
        game->NewVirus(false);
        ui->StartTransition(true, false, 0);
        // Long enough for the curtain to close, the stage to load and the curtain to lift again.
        Seconds(3);
        ASSERT_EQ(ui->currState, UISTATE::INGAME);
        screen = ui->uiResult.get();
    }

    // The result of a stage with `correct` of `total` right, as the game manager hands it over.
    void Open(int correct, int total, int patientsMoney = 300, int bribeMoney = 0) {
        game->TotalPerson(total);
        game->CorrectPerson(correct);
        StageEarnings& earned = game->Earnings();
        // Some tests open the screen twice; without the reset the second stage's earnings would be
        // added to the first's.
        earned.Reset();
        earned.Earn(StageEarnings::Source::Patients, patientsMoney);
        earned.Earn(StageEarnings::Source::Bribes, bribeMoney);
        // Counts and earnings have to be in place before this call, since the screen reads them
        // when it opens.
        ui->UIState(UISTATE::RESULT, 0);
        Frames(2);
        ASSERT_EQ(ui->currState, UISTATE::RESULT);
    }

    void ToVaccinePhase() {
        // The next button can be pressed only after the stars have had their time. The assertion
        // stops the helper if it is not ready.
        Seconds(1.3);
        ASSERT_TRUE(screen->nextStage[0]->interactable());
        screen->NextPhase();
        Seconds(0.6);
    }

    std::string TextOf(const engine::Ref<engine::Text>& text) const { return text->text(); }
    // A covered donation cannot be given. Index 0 is the small one of 200, index 1 the large one
    // of 500.
    bool Covered(size_t id) const { return screen->donateComplete[id]->activeSelf(); }
    int StarsShown() const {
        int shown = 0;
        for (const auto& mark : screen->stars)
            shown += mark->activeSelf() ? 1 : 0;
        return shown;
    }

    UIResult* screen = nullptr;
};

}  // namespace

TEST_F(Result, ThreeStarsSoundOncePerStarAndReadAwesome) {
    size_t mark = SoundMark();
    Open(4, 4);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(TextOf(screen->awesomeText), "Awesome!");
    Seconds(1.3);
    std::vector<std::string> sounds = SoundsSince(mark);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Star_001"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Star_002"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Star_003"), 1);
    EXPECT_EQ(screen->star, 3);
}

TEST_F(Result, NoStarNoMarkNoStarSound) {
    size_t mark = SoundMark();
    Open(0, 4);
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(TextOf(screen->awesomeText), "TRY AGAIN!");
    Seconds(1.3);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix and nothing else.
    for (const std::string& sound : SoundsSince(mark))
        EXPECT_EQ(sound.rfind("Star_", 0), std::string::npos) << sound;
}

TEST_F(Result, EarningsRowsAndTheFirstVirusUnfunded) {
    ui->cleared = 3;
    // The two counts differ, so a mix-up of their rows would show.
    ui->quarantined = 1;
    game->VaccinePercentage(0);
    Open(4, 4, 0, 0);
    EXPECT_FALSE(screen->earningObj[0]->activeSelf()) << "no patients' money, no row";
    EXPECT_TRUE(screen->earningObj[1]->activeSelf());
    // Bribe money keeps its row even at zero, unlike the patients' money.
    EXPECT_EQ(TextOf(screen->earningText[1]), "$0");
    EXPECT_EQ(TextOf(screen->earningText[2]), "1x");
    EXPECT_EQ(TextOf(screen->earningText[3]), "3x");
    // The counts are cleared once shown, so the next stage starts from zero.
    EXPECT_EQ(ui->cleared, 0);
    EXPECT_EQ(ui->quarantined, 0);
    EXPECT_EQ(TextOf(screen->fillText), "0%");
    EXPECT_FLOAT_EQ(screen->fillDonate->fillAmount(), 0.0f);
    EXPECT_EQ(TextOf(screen->donateText), "Fund the vaccine\n$0/$1500");
}

TEST_F(Result, WithFourHundredFiftyOnlyTheSmallDonationIsOpen) {
    SetWallet(450 - 300);
    Open(4, 4, 300);
    EXPECT_EQ(game->Money(), 150) << "the stage's money is already in when the screen opens";
    SetWallet(450);
    // The covers are worked out when the screen is enabled, so after the wallet is changed by hand
    // it has to run again. 450 pays for 200 but not for 500.
    screen->EnableUIResult();
    EXPECT_FALSE(Covered(0));
    EXPECT_TRUE(Covered(1));
}

TEST_F(Result, TwoHundredFromNothingFillsInTenStepsAndShowsThirteenPercent) {
    SetWallet(1000);
    game->VaccinePercentage(0);
    Open(4, 4);
    ToVaccinePhase();
    // Set again right before the donation, so the 800 below depends on nothing that happened on
    // the way here.
    SetWallet(1000);
    screen->Vaccine(0);
    EXPECT_EQ(game->Money(), 800);
    EXPECT_TRUE(ui->raycastActive()) << "no touch while the bar fills";
    EXPECT_TRUE(Covered(0)) << "each donation once per screen";
    EXPECT_FALSE(Covered(1));
    // The whole donation is saved at once; the bar climbs to it in ten steps of 20, one each 0.03 s of
    // real time.
    EXPECT_FLOAT_EQ(game->VaccinePercentage(), 200.0f);
    // The record is already written while the bar is still climbing, so closing the game now would
    // not lose the donation.
    EXPECT_FALSE(prefs().hasUnsavedChanges());
    float seen = 0.0f;
    int steps = 0;
    for (int i = 0; i < 60 && seen < 200.0f; ++i) {
        Frames(1);
        // Turns the bar's share of the 1500 price back into money, so that a step reads as 20.
        const float shown = screen->fillDonate->fillAmount() * 1500.0f;
        if (std::fabs(shown - seen) > 0.01f) {
            seen = shown;
            ++steps;
            // The added 0.01 keeps rounding from spoiling the remainder: 39.999 alone would leave
            // 19.999, while 40.009 leaves 0.009.
            EXPECT_NEAR(std::fmod(seen + 0.01f, 20.0f), 0.0f, 0.05f) << seen;
        }
    }
    EXPECT_NEAR(seen, 200.0f, 0.01f);
    EXPECT_EQ(steps, 10);
    Frames(2);
    EXPECT_EQ(TextOf(screen->fillText), "13%");
    EXPECT_EQ(TextOf(screen->donateText), "Fund the vaccine\n$200/$1500");
    // Ten steps of 0.03 seconds take 0.3, and the check comes half a second after the last one, so
    // the bar's animation is running by now.
    Seconds(0.6);
    EXPECT_TRUE(screen->anim->IsPlaying("BarState"));
    EXPECT_EQ(TextOf(screen->filledText), "13%");
    EXPECT_EQ(TextOf(screen->fundingHeading), "IN-VASION VACCINE") << "short of the price: not yet funded";
    EXPECT_NEAR(screen->filledDonate->fillAmount(), 200.0f / 1500.0f, 1e-6);
    Seconds(0.7);
    EXPECT_FALSE(ui->raycastActive()) << "the bar's animation ends by lowering the blocker";
    EXPECT_EQ(game->UnlockableDisease(), 0);
}

TEST_F(Result, FiveHundredOnTwelveHundredCuresTheFirstVirusAndDropsTheRest) {
    SetWallet(2000);
    // 1200 + 500 = 1700, which is 200 over the price of the first vaccine.
    game->VaccinePercentage(1200);
    Open(4, 4);
    ToVaccinePhase();
    screen->Vaccine(1);
    Seconds(0.45);
    EXPECT_FLOAT_EQ(game->VaccinePercentage(), 1700.0f);
    // The label stops at 100 although 1700 of 1500 would be 113 percent.
    EXPECT_EQ(TextOf(screen->fillText), "100%");
    // The check follows half a second after the last step.
    Seconds(0.5);
    EXPECT_EQ(TextOf(screen->vaccineComplete), "In-Vasion disease has been cured");
    EXPECT_EQ(game->UnlockableDisease(), 1);
    // The 200 left over is not carried to the next virus.
    EXPECT_FLOAT_EQ(game->VaccinePercentage(), 0.0f);
    EXPECT_TRUE(game->NewVaccine());
    EXPECT_TRUE(game->NewVirus());
    EXPECT_EQ(ui->currState, UISTATE::RESULT) << "the notice waits half a second";
    Seconds(0.6);
    EXPECT_EQ(ui->currState, UISTATE::VACCINE);
    EXPECT_FALSE(Shown(ui->result));
    EXPECT_EQ(TextOf(ui->uiVaccine->detail),
              "Congratulations!!\n You cured all patients & In-Vasion virus has been exterminated");
}

// The next result screen funds the next virus: it names it, and the last cure's line is gone.
TEST_F(Result, TheNextResultNamesTheNextVirusAndForgetsTheLastCure) {
    SetWallet(2000);
    // 1400 + 200 = 1600 passes the price of 1500, so the small donation is enough for the cure.
    game->VaccinePercentage(1400);
    Open(4, 4);
    ToVaccinePhase();
    EXPECT_EQ(TextOf(screen->virusName), "In-Vasion virus");
    screen->Vaccine(0);
    Seconds(1.2);
    ASSERT_EQ(game->UnlockableDisease(), 1);
    ASSERT_EQ(TextOf(screen->vaccineComplete), "In-Vasion disease has been cured");
    // Opened again without leaving the stage, so texts from the last cure would still be there if
    // the screen did not renew them.
    Open(4, 4);
    ToVaccinePhase();
    EXPECT_EQ(TextOf(screen->vaccineComplete), "");
    EXPECT_EQ(TextOf(screen->virusName), "In-Sanity virus");
    EXPECT_EQ(TextOf(screen->donateText), "Fund the vaccine\n$0/$1900");
}

TEST_F(Result, AfterTheSixthVaccineTheOutbreakIsOver) {
    SetWallet(5000);
    // Index 5 is the last virus, priced at 4700, and 4600 + 200 = 4800 cures it. The index then
    // becomes 6, which has no entry in the tables.
    game->UnlockableDisease(5);
    game->VaccinePercentage(4600);
    Open(4, 4);
    ToVaccinePhase();
    screen->Vaccine(0);
    Seconds(1.5);
    EXPECT_EQ(game->UnlockableDisease(), 6);
    EXPECT_FALSE(game->NewVirus()) << "no virus is left to announce";
    EXPECT_EQ(ui->currState, UISTATE::VACCINE);
    EXPECT_EQ(TextOf(ui->uiVaccine->detail),
              "Congratulations!!\n You cured all patients & Krezi-Snel virus has been exterminated");

    // The next result screen offers nothing to fund and cures nothing.
    ui->UIState(UISTATE::INGAME, 0);
    // Entering the stage is the point where a pending notice would open.
    Frames(2);
    EXPECT_EQ(ui->currState, UISTATE::INGAME) << "no notice of a seventh virus";
    int money = game->Money();
    // No patients' money this time, so the wallet can be compared with the amount read just
    // before.
    Open(4, 4, 0);
    EXPECT_TRUE(Covered(0));
    EXPECT_TRUE(Covered(1));
    ToVaccinePhase();
    EXPECT_EQ(TextOf(screen->donateText), "The outbreak is over\nEvery virus is cured");
    EXPECT_EQ(TextOf(screen->fillText), "100%");
    // The method is called directly, past the cover, and still must not take any money.
    screen->Vaccine(1);
    EXPECT_EQ(game->Money(), money);
    screen->Skip();
    Seconds(1.0);
    EXPECT_EQ(game->UnlockableDisease(), 6);
    EXPECT_EQ(ui->currState, UISTATE::RESULT);
    // With no virus left the price is 0, which would read as 0 percent; the screen shows 100
    // instead.
    EXPECT_EQ(TextOf(screen->filledText), "100%");
    EXPECT_FALSE(ui->raycastActive());
}

TEST_F(Result, TheRewardedVideoPaysPatientsAndBribeMoneyAgain) {
    AdsZABManager* ads = game->adsManager.get();
    ASSERT_NE(ads, nullptr);
    // The video has to load first, which takes some game seconds; the limit of 120 keeps the test
    // from waiting for ever.
    for (int i = 0; i < 120 && !ads->CheckRewardedVideo(); ++i)
        Seconds(1);
    ASSERT_TRUE(ads->CheckRewardedVideo());
    Open(4, 4, 300, 400);
    EXPECT_TRUE(Shown(screen->watchAds->object().parent()));
    // While the video is on offer the first next button stays hidden.
    EXPECT_FALSE(Shown(engine::Ref<engine::Object>(&screen->nextStage[0]->object())));
    int before = game->Money();
    screen->WatchAds();
    for (int i = 0; i < 40 && game->Money() == before; ++i)
        Seconds(1);
    // The video pays the stage's earnings once more: 300 + 400 = 700 goes into the wallet, and the
    // total on screen doubles to 1400.
    EXPECT_EQ(game->Money(), before + 700);
    EXPECT_EQ(TextOf(screen->coinText), "Total: 1400");
    EXPECT_TRUE(Shown(screen->vaccinePhase));
}

TEST_F(Result, AnOldSaveWithANoticePendingPastTheSixthVirusOpensNone) {
    // Index 6 is past the last virus, so the pending notice has nothing to name and the stage must
    // stay in front.
    game->UnlockableDisease(6);
    game->NewVirus(true);
    ui->UIState(UISTATE::INGAME, 0);
    Frames(3);
    EXPECT_EQ(ui->currState, UISTATE::INGAME);
    EXPECT_FALSE(Shown(ui->virus));
}

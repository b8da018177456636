#include <gtest/gtest.h>

#include <string>

#include "engine/platform/StateReport.h"
#include "gameplay/CameraFollow.h"
#include "tests/game/gameplay/GameplayFixture.h"
#include "ui/UIManager.h"

namespace {

const std::string kPass =
    R"("status": ["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID", "STAT_NOT_SICK_FEVER"], "celcius": 36.7)";

// Twelve people: plain passes and failures, a hidden fever, a fight, a runner who is caught, a briber,
// a fake card and a runner who gets away at the very end of the line.
std::string DozenStage() {
    return StageJson(
        R"(["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID", "STAT_NOT_SICK_FEVER"])",
        "{" + kPass +
            "},"                                                                            // 0
            R"({"status": ["STAT_NOT_FAKE_ID", "STAT_NOT_SICK_FEVER"], "celcius": 36.5},)"  // 1 no mask
            "{" +
            kPass +
            "},"                                                                          // 2
            R"({"status": ["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID"], "celcius": 38.4,
                         "hideCelcius": true, "isSick": true, "sickness": "IS_FEVER"},)"  // 3 hidden fever
            "{" +
            kPass +
            R"(, "wantFight": true, "charaFight": 5},)"  // 4 fighter
            "{" +
            kPass +
            "},"  // 5 opponent
            "{" +
            kPass +
            "},"  // 6
            "{" +
            kPass +
            R"(, "wantEscape": true},)"  // 7 caught
            "{" +
            kPass +
            R"(, "wantBribe": true},)"                                                       // 8 briber
            R"({"status": ["STAT_WEARING_MASK", "STAT_NOT_SICK_FEVER"], "celcius": 36.9},)"  // 9 fake ID
            "{" +
            kPass +
            "},"  // 10
            "{" +
            kPass + R"(, "wantEscape": true})");  // 11 gets away
}

class StagePlay : public GameplayFixture {
  protected:
    // Swipes and reports what the verdict paid.
    int SwipeAndEarn(bool right) {
        int before = game->Earnings().patientsMoney();
        right ? SwipeRight() : SwipeLeft();
        return game->Earnings().patientsMoney() - before;
    }
    bool Shows(Character& patient, int icon) const { return patient.emoticon[size_t(icon)]->activeSelf(); }
};

}  // namespace

TEST_F(StagePlay, ADozenPatientsFromFirstCardToTheResult) {
    BootWithStage(DozenStage());
    game->adsManager = nullptr;  // no rewarded video anywhere in this stage
    UIManager* ui = UIManager::Instance();
    int clearedBefore = ui->cleared, quarantinedBefore = ui->quarantined;
    int moneyBefore = game->Money();
    EXPECT_EQ(game->TotalPerson(), 12);
    ReadTheRules();

    // 0 passes: a right swipe is correct and pays 100 to 199. A tap on a visible temperature does nothing.
    Character& first = *Current();
    EXPECT_EQ(board().name->text(), first.CharaName());
    Tap();
    EXPECT_FALSE(game->isThermoUp);
    int paid = SwipeAndEarn(true);
    EXPECT_GE(paid, 100);
    EXPECT_LE(paid, 199);
    EXPECT_EQ(game->CorrectPerson(), 1);
    EXPECT_TRUE(first.IsWalkingOff());
    EXPECT_TRUE(Shows(first, 1));
    EXPECT_TRUE(first.vfxEmoticon->activeSelf());

    // 1 has no mask: left is correct.
    ASSERT_TRUE(WaitForCard());
    ASSERT_EQ(Current()->CurrentLine(), 1);
    paid = SwipeAndEarn(false);
    EXPECT_GE(paid, 100);
    EXPECT_EQ(game->CorrectPerson(), 2);

    // 2 passes but goes to quarantine: a wrong verdict pays nothing, and the bubble follows the swipe.
    ASSERT_TRUE(WaitForCard());
    Character& wronged = *Current();
    ASSERT_EQ(wronged.CurrentLine(), 2);
    EXPECT_EQ(SwipeAndEarn(false), 0);
    EXPECT_EQ(game->CorrectPerson(), 2);
    EXPECT_TRUE(Shows(wronged, 0));
    EXPECT_FALSE(wronged.vfxEmoticon->activeSelf());

    // 3 hides a fever: measured twice, then sent to quarantine.
    ASSERT_TRUE(WaitForCard());
    ASSERT_EQ(Current()->CurrentLine(), 3);
    EXPECT_EQ(board().celcius->text(), "Hidden");
    EXPECT_TRUE(game->IsCheckingCelcius());
    for (int measure = 0; measure < 2; ++measure) {
        Tap();
        EXPECT_TRUE(game->isThermoUp) << "measurement " << measure;
        EXPECT_EQ(board().celciusThermo->text(), "38.4°C");
        EXPECT_EQ(board().celciusThermo->color(), board().color[Board::kFeverColor]);
        ASSERT_TRUE(Until([&] { return !game->isThermoUp && game->isDoneAnimate; }, 5));
        EXPECT_TRUE(game->IsCheckingCelcius()) << "a hidden temperature can be measured again";
    }
    EXPECT_GE(SwipeAndEarn(false), 100);
    EXPECT_EQ(game->CorrectPerson(), 3);

    // 4 starts a fight with 5: no swipe counts while it lasts; both end up in quarantine unjudged.
    EXPECT_TRUE(game->IsFighting());
    ASSERT_EQ(Current()->CurrentLine(), 4);
    Seconds(1.0);
    Drag(300);
    EXPECT_EQ(level->counterCharacter(), 4) << "a swipe during a fight is ignored";
    ASSERT_TRUE(Until([&] { return !game->IsFighting(); }, 10));
    EXPECT_EQ(level->counterCharacter(), 6);
    EXPECT_TRUE(Patient(4)->IsChecked());
    EXPECT_TRUE(Patient(5)->IsChecked());
    EXPECT_EQ(game->CorrectPerson(), 3);

    // 6 steps up and 7 runs for it; the catch counts as a correct verdict without money.
    ASSERT_EQ(Current()->CurrentLine(), 6);
    EXPECT_TRUE(game->IsEscape());
    Character& caught = *level->charaPanic();
    EXPECT_EQ(caught.CurrentLine(), 7);
    auto* follow = game->inGameCamera->GetComponent<CameraFollow>();
    ASSERT_TRUE(Until(
        [&] {
            follow = game->inGameCamera->GetComponent<CameraFollow>();
            return follow && follow->target() == &caught.object();
        },
        3));
    int money = game->Earnings().patientsMoney();
    level->AfterEscapeScene();
    EXPECT_EQ(game->CorrectPerson(), 4);
    EXPECT_EQ(game->Earnings().patientsMoney(), money);
    EXPECT_FALSE(game->IsEscape());
    EXPECT_TRUE(caught.HandCuff()->activeSelf());
    EXPECT_TRUE(Shows(caught, 0));
    EXPECT_EQ(follow->target(), nullptr);
    ASSERT_TRUE(WaitForCard());
    EXPECT_LT(glm::distance(game->inGameCamera->transform().position(), GameManager::OriginalPosCamera()),
              1e-4f);
    ASSERT_EQ(Current()->CurrentLine(), 6);
    EXPECT_GE(SwipeAndEarn(true), 100);
    EXPECT_EQ(game->CorrectPerson(), 5);

    // 8 wants to bribe, but with no video to watch they are inspected like anyone else.
    ASSERT_TRUE(WaitForCard());
    Character& briber = *Current();
    ASSERT_EQ(briber.CurrentLine(), 8);
    EXPECT_EQ(board().anim->currentState(), "IDCardUp");
    EXPECT_FALSE(briber.Pouch()->activeSelf());
    EXPECT_NE(briber.Anim()->currentState(), "Bribing");
    EXPECT_GE(SwipeAndEarn(true), 100);
    EXPECT_EQ(game->CorrectPerson(), 6);

    // 9 carries a fake card and is let go: wrong.
    ASSERT_TRUE(WaitForCard());
    ASSERT_EQ(Current()->CurrentLine(), 9);
    EXPECT_EQ(board().anim->currentState(), "IDCardUpFake");
    EXPECT_EQ(SwipeAndEarn(true), 0);

    // 10 steps up and 11, the last in line, gets away: nothing is counted for them.
    ASSERT_EQ(Current()->CurrentLine(), 10);
    EXPECT_TRUE(game->IsEscape());
    Character& runner = *level->charaPanic();
    EXPECT_EQ(runner.CurrentLine(), 11);
    ASSERT_TRUE(Until([&] { return !game->IsEscape(); }, 12));
    EXPECT_EQ(level->counterCharacter(), 11);
    EXPECT_TRUE(Shows(runner, 1));
    EXPECT_EQ(game->CorrectPerson(), 6);
    game->FinishStage();
    EXPECT_FALSE(game->isWin());

    ASSERT_TRUE(WaitForCard());
    Character& last = *Current();
    ASSERT_EQ(last.CurrentLine(), 10);
    EXPECT_EQ(ui->cleared - clearedBefore, 4);
    EXPECT_EQ(ui->quarantined - quarantinedBefore, 3);
    EXPECT_GE(SwipeAndEarn(true), 100);
    EXPECT_EQ(ui->cleared - clearedBefore, 5);
    EXPECT_EQ(game->CorrectPerson(), 7);
    EXPECT_EQ(Current(), nullptr);

    // The stage ends on the very frame the last walk-off arrives, and only once.
    int frames = 0;
    while (last.IsWalkingOff() && frames++ < 300) {
        EXPECT_FALSE(game->isWin()) << "frame " << frames;
        Frames(1);
    }
    EXPECT_TRUE(game->isWin());
    EXPECT_EQ(ui->state(), Enums::UISTATE::RESULT);
    EXPECT_EQ(level->TempStar(), 2);  // 7 of 12
    EXPECT_EQ(game->SaveStarTable()[0], 2);
    EXPECT_EQ(game->Money(), moneyBefore + game->Earnings().patientsMoney());
    EXPECT_TRUE(level->confetti->activeSelf());
    game->FinishStage();
    EXPECT_EQ(game->Money(), moneyBefore + game->Earnings().patientsMoney());
}

TEST_F(StagePlay, TheDumpShowsTheQueueThePatientAndTheBoard) {
    BootWithStage(StageJson(R"(["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID"])",
                            R"({"status": ["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID"], "celcius": 36.8},
                               {"status": ["STAT_WEARING_MASK"], "celcius": 38.5, "isSick": true,
                                "sickness": "IS_COUGH", "wantBribe": true},
                               {"status": [], "celcius": 36.6})"));
    game->adsManager = nullptr;
    ReadTheRules();
    SwipeRight();
    ASSERT_TRUE(WaitForCard());
    auto dump = world->Get<engine::StateReport>().Collect();
    const auto& queue = dump["game"]["queue"];
    EXPECT_EQ(queue["position"], 1);
    EXPECT_EQ(queue["length"], 3);
    EXPECT_EQ(queue["rules"], (nlohmann::ordered_json{"STAT_WEARING_MASK", "STAT_NOT_FAKE_ID"}));
    const auto& current = queue["current"];
    EXPECT_EQ(current["line"], 1);
    EXPECT_EQ(current["name"], Current()->CharaName());
    EXPECT_EQ(current["status"], (nlohmann::ordered_json{"STAT_WEARING_MASK"}));
    EXPECT_EQ(current["mustQuarantine"], true);
    EXPECT_EQ(current["fakeId"], true);
    EXPECT_EQ(current["wantBribe"], true);
    EXPECT_EQ(current["sickness"], "IS_COUGH");
    EXPECT_EQ(current["animation"], "Cough");
    const auto& b = dump["game"]["board"];
    EXPECT_EQ(b["animation"], "IDCardUpFake");
    EXPECT_EQ(b["name"], Current()->CharaName());
    EXPECT_EQ(b["celcius"]["text"], "38.5°C");
    EXPECT_EQ(b["celcius"]["color"], board().color[Board::kFeverColor].ToHex());
    EXPECT_EQ(b["celciusFake"]["text"], "38.5°C");
    EXPECT_TRUE(b["fakeLayout"] == "A" || b["fakeLayout"] == "B");
    EXPECT_EQ(b["rules"][1]["text"], "No Fake ID");
    EXPECT_EQ(b["rules"][1]["icon"], "STAT_NOT_FAKE_ID");
    EXPECT_EQ(dump["game"]["flags"]["IsSwipe"], true);
    EXPECT_EQ(dump["game"]["stage"]["CorrectPerson"], 1);
}

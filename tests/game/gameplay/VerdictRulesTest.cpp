/*
 * Tests the way from a patient's statuses to a verdict and its score: the match against the
 * stage's rules, the drag that decides, the stars, and what the board shows. The plain tests call
 * the game's code directly, while the fixture tests boot a stage from JSON first. Those that touch
 * the surface also read the rules before it, then look for the outcome in the level's counter or
 * the game's count and input flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/gameplay/GameplayFixture.h"

using Enums::STATUS;

namespace {

struct RuleCase {
    const char* what;
    std::vector<STATUS> status;
    std::vector<STATUS> rules;
    bool mustQuarantine;
};

const STATUS MASK = STATUS::STAT_WEARING_MASK;
const STATUS REAL_ID = STATUS::STAT_NOT_FAKE_ID;
const STATUS NO_COUGH = STATUS::STAT_NOT_SICK_COUGH;
const STATUS NO_FEVER = STATUS::STAT_NOT_SICK_FEVER;

// Matching pairs are set against the number of rules, and any difference means quarantine. {MASK,
// REAL_ID} against {MASK, NO_COUGH} gives one pair for two rules and fails; with no rules, 0
// equals 0 and the patient passes.
const RuleCase kRuleCases[] = {
    {"every rule held", {MASK, REAL_ID}, {MASK}, false},
    {"a rule missing", {MASK, REAL_ID}, {MASK, NO_COUGH}, true},
    {"no rules at all", {MASK}, {}, false},
    {"no rules, no statuses", {}, {}, false},
    {"no statuses against a rule", {}, {MASK}, true},
    {"all three held, in another order", {NO_FEVER, MASK, REAL_ID}, {MASK, REAL_ID, NO_FEVER}, false},
    // A NONE rule counts towards the length but only a NONE status matches it.
    {"a NONE rule unmatched", {MASK}, {MASK, STATUS::NONE}, true},
    {"a NONE rule matched", {MASK, STATUS::NONE}, {MASK, STATUS::NONE}, false},
    // Pairs are counted, so a status listed twice is one match too many.
    {"a status listed twice", {MASK, MASK}, {MASK}, true},
    {"an extra status does not hurt", {MASK, REAL_ID, NO_COUGH, NO_FEVER}, {REAL_ID}, false},
};

// GoogleTest wants one fixture class per suite name, so tests without a stage go under VerdictRule
// and those with one under VerdictRules.
class VerdictRules : public GameplayFixture {};

}  // namespace

TEST(VerdictRule, CountsRulePairsAgainstTheRuleCount) {
    for (const RuleCase& c : kRuleCases)
        EXPECT_EQ(Character::BreaksRules(c.status, c.rules), c.mustQuarantine) << c.what;
}

TEST_F(VerdictRules, ThePatientChecksAgainstTheStagesRules) {
    // The same patient is let go under one rule list and quarantined under the other.
    BootWithStage(StageJson(R"(["STAT_WEARING_MASK"])",
                            R"({"status": ["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID"], "celcius": 36.6})"));
    EXPECT_FALSE(Current()->CheckStatus());
    // The patient still wears a mask but lacks NO_COUGH: one match for two rules. The length is
    // set apart from the list, so it is brought along by hand.
    level->statusNeeded = {MASK, NO_COUGH};
    level->StatusNeededLength(2);
    EXPECT_TRUE(Current()->CheckStatus());
}

TEST(VerdictRule, StarsFollowTheShareOfCorrectVerdicts) {
    struct Case {
        int correct, total, stars;
    };
    // One star starts at 25%, two at 50% and three at 75%, the bound included: 3 of 12 gives one,
    // 7 of 29 (about 24.1%) none, 74 of 100 still two. A total of zero gives three stars.
    const Case cases[] = {{3, 12, 1}, {2, 12, 0}, {9, 12, 3}, {6, 8, 3},    {7, 29, 0}, {0, 0, 3},
                          {1, 4, 1},  {2, 4, 2},  {5, 10, 2}, {74, 100, 2}, {0, 5, 0},  {12, 12, 3}};
    engine::World world;
    GameManager& game = world.CreateObject("GameManager").AddComponent<GameManager>();
    LevelController& level = world.CreateObject("Stage").AddComponent<LevelController>();
    for (const Case& c : cases) {
        game.TotalPerson(c.total);
        game.CorrectPerson(c.correct);
        EXPECT_EQ(level.TempStar(), c.stars) << c.correct << " of " << c.total;
    }
}

TEST_F(VerdictRules, ATenthOfTheScreenWidthIsATapAndOnePixelMoreASwipe) {
    struct Case {
        int width;
        float dx;
        enum { TAP, RIGHT, LEFT } expect;
    };
    // The threshold is a tenth of the width, rounded down, and a drag must be longer than that,
    // either way. For 1085 px, 108.5 becomes 108, so 108 is a tap and 109 a swipe.
    const Case cases[] = {{1080, 108, Case::TAP},   {1080, 109, Case::RIGHT}, {1080, -109, Case::LEFT},
                          {1080, -108, Case::TAP},  {1085, 108, Case::TAP},   {1085, 109, Case::RIGHT},
                          {1085, -109, Case::LEFT}, {1080, 0, Case::TAP}};
    std::string patients;
    // Four of the eight rows end in a verdict and use up a patient, so ten are enough to keep the
    // stage from running out midway.
    for (int i = 0; i < 10; ++i)
        patients += std::string(i ? "," : "") + R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6})";
    BootWithStage(StageJson(R"(["STAT_WEARING_MASK"])", patients));
    ReadTheRules();
    for (const Case& c : cases) {
        // A verdict in the row before closed input, so the next drag has to wait for a new card.
        ASSERT_TRUE(WaitForCard());
        world->Get<engine::Input>().SetScreenSize(c.width, 1920);
        EXPECT_EQ(SwipeDetect::Threshold(c.width), 108);
        int line = Current()->CurrentLine();
        Drag(c.dx);
        std::string what = std::to_string(c.width) + " px, drag " + std::to_string(int(c.dx));
        EXPECT_EQ(surface->SwipeRight(), c.expect == Case::RIGHT) << what;
        EXPECT_EQ(surface->SwipeLeft(), c.expect == Case::LEFT) << what;
        EXPECT_EQ(level->counterCharacter() != line, c.expect != Case::TAP) << what;
        EXPECT_EQ(game->IsSwipe(), c.expect == Case::TAP) << what << ": a verdict closes input";
    }
}

// The finger travels 1600 px along the height but only 20 px across, so the release counts as a
// tap: no patient is used and input stays open.
TEST_F(VerdictRules, VerticalMovementNeverMakesASwipe) {
    BootWithStage(StageJson(R"([])", R"({"status": [], "celcius": 36.6}, {"status": [], "celcius": 36.6})"));
    ReadTheRules();
    surface->OnPointerDown(At({540, 200}));
    Frames(1);
    surface->OnPointerUp(At({560, 1800}));
    EXPECT_EQ(level->counterCharacter(), 0);
    EXPECT_TRUE(game->IsSwipe());
}

TEST_F(VerdictRules, APressMadeWhileInputWasClosedIsIgnoredAtRelease) {
    BootWithStage(StageJson(R"([])", R"({"status": [], "celcius": 36.6}, {"status": [], "celcius": 36.6})"));
    ReadTheRules();
    // Input is closed for the press alone. The release comes 360 px to the right with input open
    // again, so only the ignored press keeps the counter at 0.
    game->IsSwipe(false);
    surface->OnPointerDown(At({540, 900}));
    game->IsSwipe(true);
    surface->OnPointerUp(At({900, 900}));
    EXPECT_EQ(level->counterCharacter(), 0);
    EXPECT_FALSE(surface->isDown);
}

TEST_F(VerdictRules, AnEmptyRuleListLetsEveryoneGo) {
    // The first patient is feverish and coughing, yet with no rules to break, letting them go is
    // correct. Quarantining the second is wrong, so the count stays at 1.
    BootWithStage(
        StageJson(R"([])", R"({"status": [], "celcius": 39.5, "isSick": true, "sickness": "IS_COUGH"},
                                        {"status": [], "celcius": 36.6})"));
    ReadTheRules();
    SwipeRight();
    EXPECT_EQ(game->CorrectPerson(), 1);
    ASSERT_TRUE(WaitForCard());
    SwipeLeft();
    EXPECT_EQ(game->CorrectPerson(), 1);
}

TEST_F(VerdictRules, TheTemperatureTurnsRedAbove37Point9) {
    struct Case {
        float celcius;
        const char* text;
        size_t color;
    };
    // 37.9 itself is still normal and 37.95 already a fever. Whole degrees lose their decimals:
    // 38.0f is shown as 38°C.
    const Case cases[] = {{37.9f, "37.9°C", Board::kNormalColor}, {38.0f, "38°C", Board::kFeverColor},
                          {37.5f, "37.5°C", Board::kNormalColor}, {38.4f, "38.4°C", Board::kFeverColor},
                          {36.0f, "36°C", Board::kNormalColor},   {37.95f, "37.95°C", Board::kFeverColor}};
    BootWithStage(StageJson(R"([])", R"({"status": [], "celcius": 36.6})"));
    Board& b = board();
    for (const Case& c : cases) {
        b.ChangingBoard(std::nullopt, "Ann", c.celcius, false);
        EXPECT_EQ(b.celcius->text(), c.text);
        EXPECT_EQ(b.celciusFake->text(), c.text);
        EXPECT_EQ(b.celcius->color(), b.color[c.color]) << c.text;
        EXPECT_EQ(b.celciusFake->color(), b.color[c.color]) << c.text;
        EXPECT_FALSE(game->IsCheckingCelcius());
        b.ChangingThermo(c.celcius);
        EXPECT_EQ(b.celciusThermo->text(), c.text);
        EXPECT_EQ(b.celciusThermo->color(), b.color[c.color]) << c.text;
    }
    // The last argument hides the reading: 39 would be red, but both cards say Hidden in the
    // hidden colour and the checking flag goes up.
    b.ChangingBoard(std::nullopt, "Ann", 39.0f, true);
    EXPECT_EQ(b.celcius->text(), "Hidden");
    EXPECT_EQ(b.celciusFake->text(), "Hidden");
    EXPECT_EQ(b.celcius->color(), b.color[Board::kHiddenColor]);
    EXPECT_TRUE(game->IsCheckingCelcius());
}

TEST_F(VerdictRules, TheFakeCardIsTapedEitherWay) {
    BootWithStage(StageJson(R"([])", R"({"status": [], "celcius": 36.6})"));
    Board& b = board();
    engine::Sprite photo;
    photo.name = "photo";
    bool seen[2] = {false, false};
    // Either layout may come up on a fill, so each result is checked against the one that did, and
    // over the 40 fills both must appear.
    for (int fill = 0; fill < 40; ++fill) {
        b.ChangingBoard(photo, "Ann", 36.6f, false);
        int layout = b.charaImageFake[0]->object().activeSelf() ? 0 : 1;
        seen[layout] = true;
        EXPECT_NE(b.charaImageFake[0]->object().activeSelf(), b.charaImageFake[1]->object().activeSelf());
        EXPECT_EQ(b.charaImageBG[size_t(layout)]->activeSelf(), true);
        EXPECT_EQ(b.charaImageBG[size_t(1 - layout)]->activeSelf(), false);
        EXPECT_EQ(b.charaImageFake[size_t(layout)]->sprite()->name, "photo");
        // Integer division gives tapes 0 to 2 to layout 0 and 3 to 5 to layout 1, so tape 4 (4 / 3
        // = 1) shows only with layout 1.
        for (int tape = 0; tape < Board::kTapes; ++tape)
            EXPECT_EQ(b.stickyTape[size_t(tape)]->activeSelf(), tape / 3 == layout) << "tape " << tape;
    }
    EXPECT_TRUE(seen[0] && seen[1]);

    // Without a photo the photos stay as they were.
    b.charaImage->SetSprite(photo);
    b.ChangingBoard(std::nullopt, "Bo", 36.6f, false);
    EXPECT_EQ(b.charaImage->sprite()->name, "photo");
    EXPECT_EQ(b.name->text(), "Bo");
    EXPECT_EQ(b.nameFake->text(), "Bo");
}

TEST_F(VerdictRules, TheRuleListShowsOneRowPerRule) {
    BootWithStage(StageJson(R"(["STAT_WEARING_MASK", "STAT_NOT_SICK_POX", "STAT_NOT_SICK_CHESTHURT"])",
                            R"({"status": [], "celcius": 36.6})"));
    Board& b = board();
    const char* texts[] = {"Must Wear Mask", "No Chicken Pox", "No Heartache"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.setList[i]->thisObj->activeSelf());
        EXPECT_EQ(b.setList[i]->infoText->text(), texts[i]);
    }
    EXPECT_FALSE(b.setList[3]->thisObj->activeSelf());

    // A shorter list replaces the three rules: row 0 is rewritten, row 1 stays shown without a
    // sprite, and row 2 is switched off again.
    level->statusNeeded = {STATUS::STAT_NOT_SICK_DIZZY, STATUS::NONE};
    b.ChangingSetList();
    EXPECT_EQ(b.setList[0]->infoText->text(), "No Dizzy");
    EXPECT_TRUE(b.setList[1]->thisObj->activeSelf());
    EXPECT_EQ(b.setList[1]->infoText->text(), "No Chicken Pox") << "a NONE row keeps its old text";
    EXPECT_FALSE(b.setList[1]->setImage->sprite());
    EXPECT_FALSE(b.setList[2]->thisObj->activeSelf());
}

TEST(VerdictRule, EveryRuleHasItsText) {
    struct Case {
        STATUS status;
        const char* text;
    };
    // The table is written by hand, so a new status is checked only once it has a row here.
    const Case cases[] = {
        {STATUS::STAT_WEARING_MASK, "Must Wear Mask"},
        {STATUS::STAT_NOT_FAKE_ID, "No Fake ID"},
        {STATUS::STAT_NOT_SICK_FEVER, "Temperature below 38°C"},
        {STATUS::STAT_NOT_SICK_TREMBLE, "No Tremble"},
        {STATUS::STAT_NOT_SICK_COUGH, "No Cough"},
        {STATUS::STAT_NOT_SICK_POX, "No Chicken Pox"},
        {STATUS::STAT_NOT_SICK_CHESTHURT, "No Heartache"},
        {STATUS::STAT_NOT_SICK_GREEN, "No Green Skin"},
        {STATUS::STAT_NOT_SICK_BLUE, "No Blue Skin"},
        {STATUS::STAT_NOT_SICK_HEPATITIS, "No Yellow Skin"},
        {STATUS::STAT_NOT_SICK_DIZZY, "No Dizzy"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Board::RuleText(c.status), c.text);
}

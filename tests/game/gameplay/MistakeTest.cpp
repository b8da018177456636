/*
 * Checks how a verdict on a patient becomes a recorded mistake and what the player is told about
 * it. The first two tests call RuleTest and Mistake directly with lists made by hand. The others
 * boot a stage from JSON, read the rules, wait for a card and swipe, then ask StageMistakes what
 * it holds for the level. Until a wrong verdict falls, that lookup gives null, so a test must
 * swipe wrongly before it reads a list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/Mistake.h"
#include "gameplay/RuleTest.h"
#include "gameplay/StageMistakes.h"
#include "tests/game/gameplay/GameplayFixture.h"

using Enums::STATUS;

namespace {

// Serves both as the parameter list of the MissedRule tests and as the status list of a patient
// who keeps every rule. A status states something good about the patient, so a rule is broken by
// its absence.
const std::vector<STATUS> kEveryStatus = {
    STATUS::STAT_WEARING_MASK,       STATUS::STAT_NOT_FAKE_ID,    STATUS::STAT_NOT_SICK_FEVER,
    STATUS::STAT_NOT_SICK_TREMBLE,   STATUS::STAT_NOT_SICK_COUGH, STATUS::STAT_NOT_SICK_POX,
    STATUS::STAT_NOT_SICK_CHESTHURT, STATUS::STAT_NOT_SICK_GREEN, STATUS::STAT_NOT_SICK_BLUE,
    STATUS::STAT_NOT_SICK_HEPATITIS, STATUS::STAT_NOT_SICK_DIZZY};

// Takes the list by value, so the shared kEveryStatus stays whole for the next parameter.
std::vector<STATUS> Without(std::vector<STATUS> status, STATUS gone) {
    std::erase(status, gone);
    return status;
}

// WithParamInterface adds only the parameter; testing::Test already comes in through the fixture,
// and TestWithParam would bring in a second copy of it.
class MissedRule : public GameplayFixture, public ::testing::WithParamInterface<STATUS> {};

// Writes a JSON array of names for StageJson. The comma goes in front of each name but the first,
// so an empty list gives [] and two give ["A","B"].
std::string Quoted(const std::vector<STATUS>& list) {
    std::string out;
    for (STATUS status : list)
        out += std::string(out.empty() ? "" : ",") + '"' + std::string(Enums::Name(status)) + '"';
    return "[" + out + "]";
}

class Mistakes : public GameplayFixture {};

}  // namespace

// Whatever the lists, a patient the verdict must quarantine has a rule to name, and one it lets go
// has none; the only exception is a status listed twice, which breaks the count without a rule
// missing, and content never lists one twice.
TEST(RuleTestExplained, TheRulesNamedAreExactlyThoseThatBreakTheCount) {
    const STATUS mask = STATUS::STAT_WEARING_MASK, card = STATUS::STAT_NOT_FAKE_ID;
    const STATUS cough = STATUS::STAT_NOT_SICK_COUGH, fever = STATUS::STAT_NOT_SICK_FEVER;
    struct Case {
        std::vector<STATUS> status, rules, missed;
    };
    // Missed rules come back in the order of the rule list, not of the patient's statuses. NONE
    // gets no special treatment: as a rule, it is missed by a patient who doesn't list it.
    const Case cases[] = {
        {{mask, card}, {mask}, {}},
        {{mask, card}, {mask, cough}, {cough}},
        {{}, {mask, fever}, {mask, fever}},
        {{fever, mask}, {mask, card, fever}, {card}},
        {{mask}, {mask, STATUS::NONE}, {STATUS::NONE}},
        {{mask}, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuleTest::Missed(c.status, c.rules), c.missed);
        EXPECT_EQ(RuleTest::Breaks(c.status, c.rules), !c.missed.empty());
    }
    EXPECT_TRUE(RuleTest::Breaks({mask, mask}, {mask}));
    EXPECT_TRUE(RuleTest::Missed({mask, mask}, {mask}).empty());
}

TEST(RuleTestExplained, TheWordsAreTheRuleListsOwnWithTheFeverReading) {
    // Only a missed fever rule brings the reading into the words, with one decimal; the next
    // mistake also has a temperature but doesn't show it.
    Mistake fever{
        .name = "Budi", .sentHome = true, .missed = {STATUS::STAT_NOT_SICK_FEVER}, .celcius = 38.6f};
    EXPECT_EQ(fever.Words(), "Temperature below 38°C (38.6°C)");
    EXPECT_EQ(fever.Icon(), STATUS::STAT_NOT_SICK_FEVER);
    Mistake two{.name = "Kevin",
                .sentHome = true,
                .missed = {STATUS::STAT_WEARING_MASK, STATUS::STAT_NOT_SICK_COUGH},
                .celcius = 36.6f};
    EXPECT_EQ(two.Words(), std::string(Board::RuleText(STATUS::STAT_WEARING_MASK)) + ", " +
                               std::string(Board::RuleText(STATUS::STAT_NOT_SICK_COUGH)));
    Mistake healthy{.name = "Joko", .sentHome = false, .missed = {}, .celcius = 36.6f};
    EXPECT_EQ(healthy.Words(), "Met every rule");
    EXPECT_EQ(healthy.Icon(), STATUS::NONE);
}

// For each rule the stage can set, a patient who breaks only that rule and is sent home is recorded
// with that rule and nothing else, in the words the board's rule list uses for it, beside a rule
// they keep.
TEST_P(MissedRule, ASwipeHomeOfAPatientBreakingOneRuleNamesThatRule) {
    const STATUS rule = GetParam();
    // The kept rule must differ from the broken one, so the mask case falls back to the ID rule.
    const STATUS kept =
        rule == STATUS::STAT_WEARING_MASK ? STATUS::STAT_NOT_FAKE_ID : STATUS::STAT_WEARING_MASK;
    BootWithStage(StageJson(Quoted({kept, rule}), R"({"status": )" + Quoted(Without(kEveryStatus, rule)) +
                                                      R"(, "celcius": 38.6})"));
    ReadTheRules();
    ASSERT_TRUE(WaitForCard());
    // Makes sure the patient really must be quarantined, or the right swipe below would be a
    // correct verdict and record nothing.
    ASSERT_TRUE(Current()->CheckStatus());
    SwipeRight();
    const StageMistakes* found = StageMistakes::Find(level);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->list().size(), 1u);
    const Mistake& mistake = found->list()[0];
    EXPECT_TRUE(mistake.sentHome);
    EXPECT_EQ(mistake.missed, std::vector<STATUS>{rule});
    // Compares the start only, because the fever rule's words go on with the reading.
    EXPECT_TRUE(mistake.Words().starts_with(Board::RuleText(rule))) << mistake.Words();
}

INSTANTIATE_TEST_SUITE_P(EveryRule, MissedRule, ::testing::ValuesIn(kEveryStatus),
                         [](const auto& info) { return std::string(Enums::Name(info.param)); });

TEST_F(Mistakes, RightVerdictsRecordNothingAndAWrongQuarantineSaysEveryRuleWasMet) {
    BootWithStage(StageJson(R"(["STAT_WEARING_MASK"])", R"({"status": ["STAT_WEARING_MASK"], "celcius": 36.6},
                                                          {"status": [], "celcius": 36.6},
                                                          {"status": ["STAT_WEARING_MASK"], "celcius": 36.6})"));
    ReadTheRules();
    ASSERT_TRUE(WaitForCard());
    SwipeRight();
    ASSERT_TRUE(WaitForCard());
    SwipeLeft();
    EXPECT_EQ(StageMistakes::Find(level), nullptr) << "two right verdicts";
    ASSERT_TRUE(WaitForCard());
    // Read before the swipe: the verdict moves Current() on, and after this last patient there is
    // none.
    const std::string name = Current()->CharaName();
    SwipeLeft();
    const StageMistakes* found = StageMistakes::Find(level);
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->list().size(), 1u);
    EXPECT_EQ(found->list()[0].name, name);
    EXPECT_FALSE(found->list()[0].sentHome);
    EXPECT_TRUE(found->list()[0].missed.empty());
}

// What keeps a verdict out decides the nudge; with input open there is none.
TEST_F(Mistakes, EachClosedFlagHasItsNudge) {
    BootWithStage(StageJson(R"([])", R"({"status": [], "celcius": 36.6}, {"status": [], "celcius": 36.6})"));
    ReadTheRules();
    ASSERT_TRUE(WaitForCard());
    EXPECT_TRUE(SwipeDetect::Refusal().empty());
    // Each flag is put back before the next is changed, so one cause at a time explains the
    // refusal.
    game->IsFighting(true);
    EXPECT_EQ(SwipeDetect::Refusal(), SwipeDetect::kWaitFight);
    game->IsFighting(false);
    game->IsBoard(true);
    EXPECT_EQ(SwipeDetect::Refusal(), SwipeDetect::kPutRulesAway);
    game->IsBoard(false);
    game->IsSwipe(false);
    EXPECT_EQ(SwipeDetect::Refusal(), SwipeDetect::kWaitCard);
    game->IsSwipe(true);
    // A swipe kept out changes nothing: the same patient, no count, no mistake.
    game->IsBoard(true);
    const int line = Current()->CurrentLine();
    SwipeRight();
    EXPECT_EQ(Current()->CurrentLine(), line);
    EXPECT_EQ(level->counterCharacter(), 0);
    EXPECT_EQ(StageMistakes::Find(level), nullptr);
}

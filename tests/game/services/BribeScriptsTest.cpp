#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "tests/game/ScriptRun.h"

namespace {

// Over the briber's stage of bribe-assets/, whose ad stand-in always has a short video ready. The
// seed fixes what each patient pays; the scripts check those amounts first, so a change in the
// random sequence shows as such.
const ScriptOptions kBriberStage{.seed = 238, .assets = "bribe-assets"};

// A player past the tutorials with an empty purse, as one meeting a briber would be; no virus notice
// stands between the menu and the stage.
void ReturningPlayer(UserData& record) {
    record.money = 0;
    record.isSwipeTutorial = false;
    record.isCelciusTutorial = false;
    record.isTapTutorial = false;
    record.newVirus = false;
}

struct BribeCase {
    const char* script;
    // On disk after the run: the stage's earnings, paid twice where the video was watched.
    int savedMoney;
};

class BribeScripts : public ::testing::TestWithParam<BribeCase> {};

}  // namespace

TEST_P(BribeScripts, PlaysThroughWithEveryCheckMetAndTheMoneySaved) {
    const BribeCase& c = GetParam();
    TempDir data;
    SaveRecord(data, ReturningPlayer);
    const ScriptRun run = RunScript(c.script, data, kBriberStage);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    UserData record = SavedRecord(data);
    EXPECT_EQ(record.money, c.savedMoney);
    // Both patients were handled right, the briber either way: the stage keeps three stars.
    EXPECT_EQ(record.saveStar.at(0), 3);
}

INSTANTIATE_TEST_SUITE_P(Bribes, BribeScripts,
                         ::testing::Values(BribeCase{"bribe_accept.txt", 700},
                                           BribeCase{"bribe_decline.txt", 198},
                                           BribeCase{"double_money.txt", 1400}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(0, name.find('.'));
                         });

// A stage the validator refuses (a briber first in line, another right in front of a runner) still
// plays to its result: each offer comes when it can be answered, and none stalls the queue.
TEST(BriberOrderScript, EveryOfferComesWhenItCanBeAnsweredAndTheStageEnds) {
    TempDir data;
    SaveRecord(data, ReturningPlayer);
    const ScriptRun run = RunScript("briber_order.txt", data, {.seed = 238, .assets = "briber-order-assets"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(SavedRecord(data).saveStar.at(0), 3);
}

// The demo bot from a fresh save on the screenshots' seed, as `checkpoint --screenshot --bot` starts
// it: every moment the README shows is reached within the bot's patience, and none of its touches on
// the way lands on an advert.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Random.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AdMediationService.h"
#include "harness/ReportedScene.h"
#include "harness/bots/DemoBot.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr double kPatience = 300;  // the executable's, in game seconds
constexpr unsigned kSeed = 1;      // tools/screenshots'

class DemoBotGoal : public GameFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(DemoBotGoal, IsReachedFromAFreshSaveWithoutTouchingAnAdvert) {
    world->Emplace<engine::Random>(kSeed);
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    engine::HeadlessClock clock(*world);
    std::ostringstream quiet;
    engine::ScriptDriver driver(*world, clock, quiet, quiet);
    ReportedScene::Build(*world);
    int adClicks = 0;
    world->Get<engine::AdMediationService>().sdk().onInterstitialAdClicked.AddListener([&] { ++adClicks; });

    DemoBot bot(*world, driver);
    EXPECT_TRUE(bot.PlayUntil(GetParam(), kPatience)) << "stuck at " << driver.State().at("screens").dump();
    EXPECT_EQ(adClicks, 0) << "a touch meant for the game went to the interstitial over it";
}

// The later goals lie stages in, past results that bring an interstitial up.
INSTANTIATE_TEST_SUITE_P(Screenshots, DemoBotGoal,
                         ::testing::Values("BOARD", "SICK", "RESULT", "FAKE", "BRIBE"),
                         [](const ::testing::TestParamInfo<std::string>& goal) { return goal.param; });

}  // namespace

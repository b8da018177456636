/*
 * Checks what AnalyticsManager sends to the attribution service and what it logs when it sends
 * nothing. The fixture puts a recording SDK behind the service, builds the game's container and
 * runs a frame, after which the tests send events through the manager's instance and read back the
 * SDK's list or the captured log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/LocalAttribution.h"
#include "servicekit/attribution/AppsflyerAndroidService.h"
#include "services/AnalyticsManager.h"
#include "tests/game/servicekit/KitFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using Values = engine::Attribution::Values;

namespace {

// The facade over the game's container on an Android device, whose attribution service hands every
// event to the SDK as it is.
class AnalyticsFacade : public KitFixture {
  protected:
    AnalyticsFacade() {
        application().setPlatform(vornex::AppsflyerAndroidService::kPlatform);
        // The platform and the SDK are in place before the container is built, so its services
        // start with both.
        sdk = std::make_shared<engine::LocalAttribution>(*world);
        world->Get<engine::AttributionService>().SetSdk(sdk);
        GameContainer();
        Frames(1);
    }

    // Needs at least one recorded event, as back() on an empty list is undefined.
    const engine::LocalAttribution::RichEvent& Last() const { return sdk->events().back(); }

    std::shared_ptr<engine::LocalAttribution> sdk;
};

// The module is a function static, so the returned reference stays valid after the call.
const vornex::ServiceModule& NoServices() {
    static const vornex::ServiceModule module{"Game", {}};
    return module;
}

}  // namespace

TEST_F(AnalyticsFacade, OneParameterOrTwoInTheOrderGiven) {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    ASSERT_NE(analytics, nullptr);
    analytics->SendAppsFlyerAnalytics("FinishGame", "Level_Star", "5_3");
    EXPECT_EQ(Last().name, "FinishGame");
    EXPECT_EQ(Last().values, (Values{{"Level_Star", "5_3"}}));
    analytics->SendAppsFlyerAnalytics("Shop", "Item", "bed", "Price", "300");
    EXPECT_EQ(Last().name, "Shop");
    EXPECT_EQ(Last().values, (Values{{"Item", "bed"}, {"Price", "300"}}));
}

TEST_F(AnalyticsFacade, ARepeatedParameterNameIsRefusedWithAWarning) {
    LogCapture log;
    // Compared with the count afterwards, so events left by start-up do not matter.
    const size_t before = sdk->events().size();
    AnalyticsManager::Instance()->SendAppsFlyerAnalytics("Shop", "Item", "bed", "Item", "lamp");
    EXPECT_EQ(sdk->events().size(), before);
    EXPECT_TRUE(log.Contains("Analytics event \"Shop\" names \"Item\" twice; not sent", LogLevel::Warning));
}

TEST_F(AnalyticsFacade, WithoutAnAttributionServiceTheLogSaysSoOnce) {
    Rebuild();
    Container(NoServices());
    Frames(1);
    // Capturing starts after the container is up, so the single line expected below comes from the
    // three sends. It names StartGame, the first of them.
    LogCapture log;
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    for (const char* event : {"StartGame", "FinishGame", "StartGame"})
        analytics->SendAppsFlyerAnalytics(event, "Level", "1");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines()[0].text,
              "No attribution service: \"StartGame\" and the events after it reach only the analytics SDK");
}

/*
 * Drives the kit's container against a fake ad SDK and checks how the "ironsource" asset is read,
 * which calls reach the SDK at startup and on pause, and that the shipped assets parse. The
 * fixture puts a FakeAdMediation into the world before a container exists. A test then registers
 * its assets, builds the container, steps a frame and compares the call strings the fake recorded.
 * Assets and the development flag have to be in place before that first frame, because the SDK
 * starts there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AdMediationService.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalAdSettings.h"
#include "servicekit/GameModule.h"
#include "servicekit/adunits/IronSourceConfiguration.h"
#include "servicekit/adunits/IronSourceService.h"
#include "servicekit/core/ConfigurationService.h"
#include "servicekit/core/ServiceConfigurations.h"
#include "tests/game/servicekit/FakeAdMediation.h"
#include "tests/game/servicekit/KitFixture.h"

using namespace vornex;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Declares no configuration mark of its own, so the loader gets no asset name from it.
class Unmarked : public PlainService {};

class IronSourceStartup : public KitFixture {
  protected:
    // KitFixture has already made the world and the sdk initializer below runs before this body,
    // so the fake is in place before a test builds its container.
    IronSourceStartup() { world->Get<engine::AdMediationService>().SetSdk(sdk); }

    std::shared_ptr<FakeAdMediation> sdk = std::make_shared<FakeAdMediation>();
};

TEST_F(IronSourceStartup, ConfigurationAssetsLoadByTheServicesMarkAndBadOnesYieldNone) {
    GameContainer();
    ConfigurationService* loader = Bootstrap::GetService<ConfigurationService>();
    ASSERT_NE(loader, nullptr);
    {
        // Each load has its own capture, so an error from an earlier load cannot satisfy a later
        // check.
        LogCapture log;
        EXPECT_EQ((loader->GetConfiguration<IronSourceService, IronSourceConfiguration>()), nullptr);
        EXPECT_TRUE(log.Contains("Could not found ironsource asset", LogLevel::Error));
    }
    // Four ways to be unreadable: text cut off after a key, a number where a key string belongs, a
    // string where the consent flag belongs, and an array in place of the object.
    for (const char* bad :
         {"{ \"appKeyAndroid\": ", R"({"appKeyIos": "a", "appKeyAndroid": 7})",
          R"({"appKeyIos": "a", "appKeyAndroid": "b", "consent": "yes"})", R"(["a", "b"])"}) {
        // Registering under the same path replaces the asset before it, which is also why the good
        // asset further down loads after four bad ones.
        Asset("ironsource", bad);
        LogCapture log;
        EXPECT_EQ((loader->GetConfiguration<IronSourceService, IronSourceConfiguration>()), nullptr) << bad;
        EXPECT_TRUE(log.Contains("Could not read the ironsource asset", LogLevel::Error)) << bad;
    }
    Asset("ironsource", R"({"appKeyIos": "ios-key", "appKeyAndroid": "android-key", "consent": true})");
    auto configuration = loader->GetConfiguration<IronSourceService, IronSourceConfiguration>();
    ASSERT_NE(configuration, nullptr);
    // Both platform keys are present, so this shows that GetKey picks the Android one here.
    EXPECT_EQ(configuration->GetKey(), "android-key");
    EXPECT_TRUE(configuration->consent);

    LogCapture log;
    EXPECT_EQ((loader->GetConfiguration<Unmarked, IronSourceConfiguration>()), nullptr);
    EXPECT_TRUE(log.lines().empty()) << "a service without a configuration mark has nothing to load";
}

// One kind of build with the whole startup call list expected from it, in order.
struct BuildCase {
    bool development;
    std::vector<std::string> calls;
};

TEST_F(IronSourceStartup, StartsTheSdkWithTheConfiguredConsentAndTheAndroidKey) {
    const std::string init = "init android-key rewardedVideo interstitial offerwall banner";
    // Consent comes before init in both builds. A development build adds "debug on" ahead of init
    // and "validate" after it, giving four calls against two.
    for (const BuildCase& c : {BuildCase{true, {"consent false", "debug on", init, "validate"}},
                               BuildCase{false, {"consent false", init}}}) {
        // Rebuild discards the world that held the constructor's fake, so a new fake is installed
        // in the new world. It also starts with an empty call list, which keeps the two cases
        // apart.
        Rebuild();
        sdk = std::make_shared<FakeAdMediation>();
        world->Get<engine::AdMediationService>().SetSdk(sdk);
        application().setDevelopmentBuild(c.development);
        Asset("ironsource", R"({"appKeyIos": "ios-key", "appKeyAndroid": "android-key", "consent": false})");
        GameContainer();
        EXPECT_TRUE(sdk->calls.empty()) << "the SDK starts on the container's first frame";
        Frames(1);
        std::vector<std::string> startup(sdk->calls.begin(), sdk->calls.end());
        std::erase(startup, "track network");  // the rewarded unit's own first frame
        EXPECT_EQ(startup, c.calls) << "development build " << c.development;
    }
}

// No asset is registered and the fixture's root points at a folder without assets, so the service
// finds no keys.
TEST_F(IronSourceStartup, WithoutKeysTheSdkStaysUnstartedAndPausesStillReachIt) {
    GameContainer();
    Frames(1);
    // rfind with position 0 matches at the start only, so this counts calls beginning with "init",
    // whatever key and ad units follow.
    EXPECT_EQ(std::count_if(sdk->calls.begin(), sdk->calls.end(),
                            [](const std::string& call) { return call.rfind("init", 0) == 0; }),
              0);
    world->SetApplicationPaused(true);
    world->SetApplicationPaused(false);
    // Compares just the last two calls, so anything recorded during the first frame does not
    // matter.
    EXPECT_EQ(std::vector<std::string>(sdk->calls.end() - 2, sdk->calls.end()),
              (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(IronSourceStartup, TheShippedConfigurationAssetsRead) {
    // Replaces the fixture's empty root with the real assets folder; it must come before the loads
    // below and before the container reads its configuration.
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    LogCapture log;
    auto& resources = world->Get<engine::Resources>();

    auto list = resources.Load<engine::TextAsset>("ServiceConfigurations");
    ASSERT_NE(list, nullptr);
    ServiceConfigurations configurations = ServiceConfigurations::FromText(list->text());
    ASSERT_TRUE(configurations.configs);
    EXPECT_FALSE(configurations.configs->empty());
    EXPECT_TRUE(configurations.IsEnable(IronSourceService::kPackage));

    auto standIn = resources.Load<engine::TextAsset>(engine::LocalAdMediation::kSettingsPath);
    ASSERT_NE(standIn, nullptr);
    std::optional<engine::LocalAdSettings> settings = engine::LocalAdSettings::FromJson(standIn->text());
    ASSERT_TRUE(settings);
    EXPECT_GT(settings->fill, 0.0);
    EXPECT_EQ(settings->developmentFill, engine::LocalAdSettings::DevelopmentFill::Normal)
        << "a shipped build must not force its fill";

    GameContainer();
    Frames(1);
    EXPECT_EQ(std::count_if(sdk->calls.begin(), sdk->calls.end(),
                            [](const std::string& call) { return call.rfind("init", 0) == 0; }),
              1);
    // The capture began before the first load, so a warning from reading an asset or from starting
    // the container fails the test here.
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.level, LogLevel::Warning) << line.text;
}

}  // namespace

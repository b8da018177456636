/*
 * Checks the attribution sink that the service container creates for each platform, with
 * LocalAttribution recording what would be sent. At start-up the service reads its keys from an
 * asset, hands them to the SDK and sends an open-session event; on the device platforms a
 * conversion event follows after a delay. Later events enter through IAnalytics and arrive as
 * pairs of text in the SDK's list, or as log lines on a desktop. Platform, asset and SDK must be
 * in place before the container is built, and start-up needs one frame, which is the order Start()
 * keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/sdk/LocalAttribution.h"
#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/attribution/AppsflyerAndroidService.h"
#include "servicekit/attribution/AppsflyerEditorService.h"
#include "servicekit/attribution/AppsflyerIosService.h"
#include "servicekit/attribution/AppsflyerLinuxService.h"
#include "servicekit/attribution/AppsflyerMacService.h"
#include "servicekit/attribution/AppsflyerService.h"
#include "servicekit/attribution/AppsflyerWindowsService.h"
#include "tests/game/servicekit/KitFixture.h"

using namespace vornex;
using engine::LocalAttribution;
using engine::LogCapture;
using engine::LogLevel;
using Values = engine::Attribution::Values;

namespace {

// The appId differs from the package identifier set in Start(), which lets the Android test tell
// which of the two reached the SDK.
constexpr const char* kKeys = R"({"devKey": "secret-dev-key", "appId": "id1234"})";

// The game's container on a platform of the test's choosing, started, over the local stand-in.
class Attribution : public KitFixture {
  protected:
    // The container picks its services while it is being built, so the platform is set first, and
    // the asset and the SDK are ready before start-up runs in the single frame at the end. Pass
    // false for withKeys when a test supplies its own asset or wants none.
    Bootstrap& Start(int platform, bool withKeys = true) {
        application().setPlatform(platform);
        application().setPackageId("com.example.checkpoint");
        if (withKeys) Asset("appsflyer", kKeys);
        sdk = std::make_shared<LocalAttribution>(*world);
        world->Get<engine::AttributionService>().SetSdk(sdk);
        Bootstrap& container = GameContainer();
        Frames(1);
        return container;
    }

    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const LocalAttribution::RichEvent& event : sdk->events())
            names.push_back(event.name);
        return names;
    }

    // Null until Start() has run, so EventNames() must not be called earlier. Each Start() puts in
    // a new recorder with an empty list.
    std::shared_ptr<LocalAttribution> sdk;
};

}  // namespace

TEST_F(Attribution, EachPlatformGetsItsOwnVariantAndItsOwnConversionEvent) {
    struct Case {
        int platform;
        const char* service;     // none: no attribution service at all
        const char* conversion;  // what answering the conversion request reports
        bool device;             // whether the SDK itself hears of it
    };
    // Two device platforms, three desktops, and the number 5, for which the container must hold no
    // attribution service at all.
    const Case cases[] = {
        {AppsflyerAndroidService::kPlatform, "vornex::AppsflyerAndroidService", "af_android_conversion",
         true},
        {AppsflyerIosService::kPlatform, "vornex::AppsflyerIosService", "af_ios_conversion", true},
        {AppsflyerWindowsService::kPlatform, "vornex::AppsflyerWindowsService", nullptr, false},
        {AppsflyerMacService::kPlatform, "vornex::AppsflyerMacService", nullptr, false},
        {engine::Application::kLinuxDesktop, "vornex::AppsflyerLinuxService", nullptr, false},
        {5, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        // A second container in the same world would remove itself and create nothing, so each
        // case needs a new world.
        Rebuild();
        LogCapture log;
        Bootstrap& container = Start(c.platform);
        AppsflyerService* service = container.GetRequiredService<AppsflyerService>();
        ASSERT_EQ(service != nullptr, c.service != nullptr) << c.platform;
        // Looking up the analytics interface must give the same object. The cast moves the pointer
        // to its IAnalytics base so that the addresses can be compared, and it leaves null as
        // null.
        EXPECT_EQ(container.GetRequiredService<IAnalytics>(), static_cast<IAnalytics*>(service))
            << c.platform;
        if (!service) continue;
        EXPECT_EQ(DemangledTypeName(typeid(*service)), c.service);
        EXPECT_EQ(service->IsInitialized(), c.device) << c.platform;
        // Turns the delay into frames at 60 per second and adds two, so that an answer, if one
        // comes, has arrived before the list is read.
        Frames(int(LocalAttribution::kConversionDelaySeconds * 60) + 2);
        if (c.device) {
            EXPECT_EQ(EventNames(), (std::vector<std::string>{"af_open_session", c.conversion}))
                << c.platform;
            EXPECT_EQ(sdk->launches(), 1);
        } else {
            EXPECT_TRUE(sdk->events().empty()) << "a development desktop only writes log lines";
            EXPECT_TRUE(log.Contains("[Editor] LogEvent af_open_session", LogLevel::Info)) << c.platform;
        }
        EXPECT_FALSE(log.Contains("secret-dev-key")) << "the key is never written to the log";
    }
}

TEST_F(Attribution, AndroidGivesTheSdkThePackageIdentifierAndTheKey) {
    Bootstrap& container = Start(AppsflyerAndroidService::kPlatform);
    EXPECT_EQ(sdk->devKey(), "secret-dev-key");
    EXPECT_EQ(sdk->appId(), "com.example.checkpoint") << "not the asset's \"id1234\"";
    EXPECT_TRUE(sdk->initialised());
    EXPECT_EQ(sdk->receiver(), "AppsflyerAndroidService");
    // An assertion, because front() on an empty list would be undefined behaviour.
    ASSERT_FALSE(sdk->events().empty());
    // An event logged without parameters is sent with this one pair rather than with none.
    EXPECT_EQ(sdk->events().front().values, (Values{{"af_count", "1"}}));
    // Only what is handed to the SDK is replaced by the package identifier; the configuration
    // keeps the value from the asset.
    EXPECT_EQ(container.GetRequiredService<AppsflyerService>()->configuration()->appId, "id1234");
}

TEST_F(Attribution, TheStandInKeepsEveryRichEventInTheEventStore) {
    Bootstrap& container = Start(AppsflyerAndroidService::kPlatform);
    container.GetRequiredService<IAnalytics>()->LogEvent("FinishGame", {{"Level_Star", std::string("5_3")}});
    // Asks for more events than are expected, so a surplus one would show in the size. The
    // conversion is not among them, because just one frame has passed.
    const std::vector<engine::StoredEvent> stored =
        world->Get<engine::EventStoreService>().store().Oldest(10);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].sink, engine::EventStore::kAttributionSink);
    EXPECT_EQ(stored[0].name, "af_open_session");
    EXPECT_EQ(stored[0].parameters, (nlohmann::ordered_json{{"af_count", "1"}}));
    EXPECT_EQ(stored[1].name, "FinishGame");
    EXPECT_EQ(stored[1].parameters, (nlohmann::ordered_json{{"Level_Star", "5_3"}}));
}

TEST_F(Attribution, TheConversionIsAnsweredAfterTheDelayAndOnlyOnce) {
    Start(AppsflyerAndroidService::kPlatform);
    // With the frame from Start() this stops nine frames short of the delay. The next 20 frames
    // pass it by eleven, and the last 600 leave ten more seconds for a second answer that must not
    // come.
    Frames(int(LocalAttribution::kConversionDelaySeconds * 60) - 10);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"af_open_session"}));
    Frames(20);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"af_open_session", "af_android_conversion"}));
    Frames(600);
    EXPECT_EQ(sdk->events().size(), 2u);
}

TEST_F(Attribution, EventsBecomeRichEventsOfText) {
    struct Case {
        const char* what;
        EventParams params;
        Values sent;
    };
    // Values are turned into text: booleans become True and False with a capital, a text never set
    // is still sent as an empty one, and pairs keep the order of the call instead of being sorted
    // by key.
    const Case cases[] = {
        {"a number in decimal", {{"Level", 5}}, {{"Level", "5"}}},
        {"a negative number", {{"Coin", -20}}, {{"Coin", "-20"}}},
        {"yes and no", {{"a", true}, {"b", false}}, {{"a", "True"}, {"b", "False"}}},
        {"a text never set", {{"song_id", AnalyticsValue()}}, {{"song_id", ""}}},
        {"the order given", {{"z", std::string("1")}, {"a", std::string("2")}}, {{"z", "1"}, {"a", "2"}}},
        {"nothing at all", {}, {}},
    };
    Bootstrap& container = Start(AppsflyerAndroidService::kPlatform);
    IAnalytics* sink = container.GetRequiredService<IAnalytics>();
    ASSERT_NE(sink, nullptr);
    for (const Case& c : cases) {
        sink->LogEvent("x", c.params);
        EXPECT_EQ(sdk->events().back().name, "x") << c.what;
        EXPECT_EQ(sdk->events().back().values, c.sent) << c.what;
    }
    // Leaving the parameters out differs from passing an empty list: the empty list above sends no
    // values, while this form sends af_count.
    sink->LogEvent("x");
    EXPECT_EQ(sdk->events().back().values, (Values{{"af_count", "1"}})) << "exactly one value";
}

TEST_F(Attribution, TheDesktopWritesEachEventWithItsParameters) {
    LogCapture log;
    Bootstrap& container = Start(engine::Application::kLinuxDesktop);
    IAnalytics* sink = container.GetRequiredService<IAnalytics>();
    ASSERT_NE(sink, nullptr);
    sink->LogEvent("StartGame", {{"Level", 5}, {"Mode", std::string("easy")}});
    // Each parameter is followed by a comma and a space, the last one included, hence the trailing
    // separator in the expected text.
    EXPECT_TRUE(log.Contains("[Editor] LogEvent StartGame params: Level=5, Mode=easy, ", LogLevel::Info));
    sink->LogEvent("bannerads_show");
    EXPECT_TRUE(log.Contains("[Editor] LogEvent bannerads_show", LogLevel::Info));
    // Start() installed the SDK here too, so an empty list means that the desktop service does not
    // pass events on to it.
    EXPECT_TRUE(sdk->events().empty());
}

TEST_F(Attribution, WithoutItsAssetTheStartUpIsSkippedButEventsStillGo) {
    LogCapture log;
    Bootstrap& container = Start(AppsflyerAndroidService::kPlatform, false);
    AppsflyerService* service = container.GetRequiredService<AppsflyerService>();
    ASSERT_NE(service, nullptr);
    EXPECT_TRUE(log.Contains("Could not found appsflyer asset", LogLevel::Error));
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_FALSE(sdk->initialised());
    EXPECT_TRUE(sdk->events().empty()) << "no start-up, so no open session";
    // LogEvent does not depend on IsInitialized(): the event reaches the SDK although neither the
    // service nor the SDK has been started.
    service->LogEvent("fullads_show");
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"fullads_show"}));
}

TEST_F(Attribution, AnAssetThatDoesNotReadAsKeysIsRefused) {
    // In turn: a devKey that is not text, no devKey, an array in place of an object, and text that
    // is not JSON. Each gives the error for an unreadable asset, which differs from the one for an
    // absent asset.
    for (const char* text :
         {R"({"devKey": 5, "appId": "x"})", R"({"appId": "x"})", R"([1, 2])", "not json"}) {
        Rebuild();
        LogCapture log;
        Asset("appsflyer", text);
        // False keeps Start() from replacing the text under test with the good keys.
        Bootstrap& container = Start(AppsflyerAndroidService::kPlatform, false);
        EXPECT_TRUE(log.Contains("Could not read the appsflyer asset", LogLevel::Error)) << text;
        EXPECT_FALSE(container.GetRequiredService<AppsflyerService>()->IsInitialized()) << text;
    }
}

TEST_F(Attribution, SwitchedOffInTheListThereIsNoSink) {
    // The list is consulted when services are created, so it has to exist before Start(). The keys
    // are present as usual, which leaves the list as the reason that no sink exists.
    OnOffList(R"({"configs": [{"name": "zabappsflyers", "enable": false}]})");
    Bootstrap& container = Start(AppsflyerAndroidService::kPlatform);
    EXPECT_EQ(container.GetRequiredService<IAnalytics>(), nullptr);
    EXPECT_TRUE(sdk->events().empty());
}

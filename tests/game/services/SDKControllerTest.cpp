#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/KOZ.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AnalyticsRecord.h"
#include "engine/sdk/AnalyticsSdkService.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalSocialSdk.h"
#include "engine/sdk/SocialSdkService.h"
#include "services/SDKController.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::DependencyStatus;
using engine::LogLevel;

// The same 30 frames a second the controller sets as its target, passed on as each frame's length.
constexpr double kFrame = 1.0 / 30.0;

// A world whose stand-ins answer on cue: the dependency check after one real second with `status`,
// the social SDK three frames after it is started.
class SDKControllerTest : public GameFixture {
  protected:
    SDKControllerTest() {
        KOZ::isDebugBuild = true;
        world->Get<engine::Application>().setDevelopmentBuild(true);
        // Installed before a test can send anything, since Forwarded() reads from it.
        engine::AnalyticsRecord::Install(*world);
        Configure(DependencyStatus::Available, true);
    }
    // The switch is static and outlives the fixture, so a test that turned it off would change the
    // ones after it.
    ~SDKControllerTest() override { KOZ::isDebugBuild = true; }

    void Configure(DependencyStatus status, bool socialSucceeds) {
        engine::LocalSdkSettings settings;
        settings.analyticsCheckSeconds = 1.0;
        settings.analyticsStatus = status;
        settings.socialInitFrames = 3;
        settings.socialInitSucceeds = socialSucceeds;
        dynamic_cast<engine::LocalAnalyticsSdk&>(world->Get<engine::AnalyticsSdkService>().sdk())
            .Configure(settings);
        social().Configure(settings);
    }
    engine::LocalSocialSdk& social() {
        return dynamic_cast<engine::LocalSocialSdk&>(world->Get<engine::SocialSdkService>().sdk());
    }
    SDKController& Create() { return world->CreateObject("SDKController").AddComponent<SDKController>(); }
    // Rounds to whole frames: 0.9 seconds is 27, and 0.2 is 6.
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5), kFrame); }
    // Both SDKs' events lie in one store, so they are told apart by sink. The order stays oldest
    // first, which lets tests use fixed indexes, but no more than 100 events are looked at across
    // all sinks.
    std::vector<engine::StoredEvent> Stored(std::string_view sink) {
        std::vector<engine::StoredEvent> found;
        for (engine::StoredEvent& event : world->Get<engine::EventStoreService>().store().Oldest(100))
            if (event.sink == sink) found.push_back(std::move(event));
        return found;
    }
    const std::vector<engine::AnalyticsRecord::Event>& Forwarded() {
        return world->Get<engine::AnalyticsRecord>().events(engine::AnalyticsRecord::Sink::Sdk);
    }

    // Captures from before the constructor body until the test ends, reboots included.
    engine::LogCapture log;
};

TEST_F(SDKControllerTest, NothingIsForwardedBeforeTheDependencyCheckSaysAvailable) {
    SDKController& controller = Create();
    SDKController::SendFirebaseAnalytics("StartGame", "Level", "1");
    // 27 frames, still short of the one-second check; the 0.2 seconds further down bring it to
    // 1.1.
    Seconds(0.9);
    SDKController::SendFirebaseAnalytics("StartGame", "Level", "2");
    EXPECT_FALSE(controller.IsFirebaseReady());
    EXPECT_TRUE(Stored("analytics").empty());
    EXPECT_TRUE(Forwarded().empty());

    Seconds(0.2);
    ASSERT_TRUE(controller.IsFirebaseReady());
    EXPECT_TRUE(log.Contains("IsFirebaseReady: True----Dependency Status: Available", LogLevel::Info));
    SDKController::SendFirebaseAnalytics("FinishGame", "Level_Star", "2_3");
    const std::vector<engine::StoredEvent> sent = Stored("analytics");
    // A count of one also rules out that early events are queued and sent later.
    ASSERT_EQ(sent.size(), 1u) << "the events sent before stay dropped";
    EXPECT_EQ(sent[0].name, "FinishGame");
    EXPECT_EQ(sent[0].parameters, (nlohmann::ordered_json{{"Level_Star", "2_3"}}));
    ASSERT_EQ(Forwarded().size(), 1u);
    EXPECT_EQ(Forwarded()[0].value, "2_3");
}

TEST_F(SDKControllerTest, AnUnavailableAnalyticsSdkIsReportedOnceAndNeverGetsAnEvent) {
    // Replaces the constructor's Available before a controller exists to ask for it.
    Configure(DependencyStatus::UnavailableMissing, true);
    SDKController& controller = Create();
    Seconds(2);
    SDKController::SendFirebaseAnalytics("StartGame", "Level", "1");
    EXPECT_FALSE(controller.IsFirebaseReady());
    EXPECT_TRUE(Stored("analytics").empty());
    EXPECT_TRUE(
        log.Contains("Could not resolve all Firebase dependencies: UnavailableMissing", LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("IsFirebaseReady: False----Dependency Status: UnavailableMissing", LogLevel::Info));
}

TEST_F(SDKControllerTest, WithoutAControllerNothingIsForwarded) {
    SDKController::SendFirebaseAnalytics("StartGame", "Level", "1");
    Seconds(2);
    EXPECT_TRUE(Stored("analytics").empty());
    // Unlike Instance(), which makes a controller when it finds none.
    EXPECT_EQ(world->FindFirst<SDKController>(), nullptr) << "sending makes no controller";
}

TEST_F(SDKControllerTest, InstanceFindsTheSceneOneOrMakesOneThatSurvivesSceneChanges) {
    SDKController& placed = Create();
    EXPECT_EQ(SDKController::Instance(), &placed);

    // Leaves the placed controller behind, so Instance() has nothing to find and must make one.
    Reboot();
    Configure(DependencyStatus::Available, true);
    SDKController* made = SDKController::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->object().name(), "SDKController");
    EXPECT_EQ(SDKController::Instance(), made);
    // The new scene is empty, so getting the same pointer afterwards means the controller was
    // carried over and not made again.
    world->LoadScene([](engine::World&) {});
    Frames(1);
    EXPECT_EQ(SDKController::Instance(), made);
    EXPECT_EQ(world->FindAll<SDKController>().size(), 1u);
}

TEST_F(SDKControllerTest, CreatingItCapsTheFrameRateAt30) {
    // Set to something else first, so that the 30 can only come from the controller. No frame is
    // run, so it has to happen on creation.
    world->time().targetFrameRate = 60;
    Create();
    EXPECT_EQ(world->time().targetFrameRate, 30);
}

TEST_F(SDKControllerTest, TheFirstFrameSetsTheLogSwitchFromTheBuildType) {
    for (const bool development : {false, true}) {
        Reboot();
        Configure(DependencyStatus::Available, true);
        world->Get<engine::Application>().setDevelopmentBuild(development);
        // Starts opposite to the build type, so the first frame has to change it in both rounds.
        KOZ::isDebugBuild = !development;
        Create();
        EXPECT_EQ(KOZ::isDebugBuild, !development) << "not before the first frame";
        Frames(1);
        EXPECT_EQ(KOZ::isDebugBuild, development);
    }
    // A release build then keeps the check's information line to itself, but not its error.
    Reboot();
    // The switch is still true from the last round. It is turned off in the first frame, well
    // before the check answers after one second.
    Configure(DependencyStatus::UnavailableOther, true);
    world->Get<engine::Application>().setDevelopmentBuild(false);
    Create();
    Seconds(2);
    // The capture also covers the loop above, but its controllers lived for a single frame and
    // never saw their check finish.
    EXPECT_FALSE(log.Contains("IsFirebaseReady: False"));
    EXPECT_TRUE(
        log.Contains("Could not resolve all Firebase dependencies: UnavailableOther", LogLevel::Error));
}

TEST_F(SDKControllerTest, TheSocialSdkIsActivatedOnceItsInitialisationEnds) {
    Create();
    Frames(2, kFrame);
    EXPECT_TRUE(Stored("social").empty());
    Frames(1, kFrame);
    const std::vector<engine::StoredEvent> social = Stored("social");
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].name, engine::LocalSocialSdk::kActivateEvent);
}

TEST_F(SDKControllerTest, AFailedSocialInitialisationIsLoggedAndNothingElse) {
    Configure(DependencyStatus::Available, false);
    Create();
    Seconds(1);
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK", LogLevel::Info));
    EXPECT_TRUE(Stored("social").empty());
}

TEST_F(SDKControllerTest, AnAlreadyInitialisedSocialSdkIsOnlyActivated) {
    Create();
    Seconds(0.5);
    // The first controller's initialisation ended after three frames, long before this. One frame
    // is then enough for the second, which does not wait for another, and each controller accounts
    // for one activation.
    Create();
    Frames(1, kFrame);
    EXPECT_EQ(social().activations(), 2);
}

TEST_F(SDKControllerTest, SocialScreensGiveBackTheTimeScaleTheGameHad) {
    Create();
    Seconds(0.5);
    // Not the usual 1, so that going back to a fixed normal speed would fail below.
    world->time().timeScale = 0.5;
    social().CoverGame(true);
    Frames(1, kFrame);
    EXPECT_EQ(world->time().timeScale, 0);
    // The game's time stands still behind the SDK's screens.
    const double before = world->time().time;
    Seconds(1);
    // Exact comparison is right here, as a scale of 0 adds exactly nothing to the time.
    EXPECT_EQ(world->time().time, before);
    social().CoverGame(false);
    Frames(1, kFrame);
    EXPECT_EQ(world->time().timeScale, 0.5);

    // Shown again without having been hidden: the game's own scale stands.
    SDKController::Instance()->OnGameVisibilityChanged(true);
    EXPECT_EQ(world->time().timeScale, 0.5);
    // Hidden twice, the paused scale is not taken for the game's.
    SDKController::Instance()->OnGameVisibilityChanged(false);
    // If this call saved the scale again it would save 0, and the game would stay frozen when
    // shown.
    SDKController::Instance()->OnGameVisibilityChanged(false);
    SDKController::Instance()->OnGameVisibilityChanged(true);
    EXPECT_EQ(world->time().timeScale, 0.5);
}

TEST_F(SDKControllerTest, ASocialEventGoesToBothSdksTheAnalyticsOneAsText) {
    Create();
    // Past both the third frame and the one-second check, so both SDKs take events.
    Seconds(1.5);
    SDKController::SendFacebookAnalytic("Won", "Stars", 3);
    SDKController::SendFacebookAnalytic("Tutorial", "Done", true);
    const std::vector<engine::StoredEvent> social = Stored("social");
    // The activation comes first, which is why the two sent events are at 1 and 2. The analytics
    // sink has no such entry.
    ASSERT_EQ(social.size(), 3u);
    EXPECT_EQ(social[1].parameters, (nlohmann::ordered_json{{"Stars", 3}}));
    EXPECT_EQ(social[2].parameters, (nlohmann::ordered_json{{"Done", true}}));
    const std::vector<engine::StoredEvent> analytics = Stored("analytics");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0].parameters, (nlohmann::ordered_json{{"Stars", "3"}}));
    // The social SDK keeps the number and the boolean as they are; analytics gets them as text,
    // with a capital in "True".
    EXPECT_EQ(analytics[1].parameters, (nlohmann::ordered_json{{"Done", "True"}}));
}

}  // namespace

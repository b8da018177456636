#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AnalyticsSdkService.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/sdk/LocalAnalyticsSdk.h"

namespace engine {
namespace {

constexpr double kFrame = 0.1;

class LocalAnalytics : public ::testing::Test {
  protected:
    LocalAnalytics() { sdk = dynamic_cast<LocalAnalyticsSdk*>(&world.Get<AnalyticsSdkService>().sdk()); }

    void Check() {
        sdk->CheckAndFixDependencies([this](DependencyStatus status) {
            // Runs on the thread that delivers the answer, so comparing ids here shows where the
            // caller's code is executed.
            answers.push_back(status);
            answeredOnMainThread = std::this_thread::get_id() == mainThread;
        });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(kFrame);
    }

    World world;
    LocalAnalyticsSdk* sdk = nullptr;
    std::vector<DependencyStatus> answers;
    std::thread::id mainThread = std::this_thread::get_id();
    // Starts as true, so finding false later proves that the callback ran and set it.
    bool answeredOnMainThread = true;
};

TEST_F(LocalAnalytics, TheCheckAnswersOnAWorkerThreadOnceItsRealSecondsHavePassed) {
    LocalSdkSettings settings;
    settings.analyticsCheckSeconds = 1.0;
    sdk->Configure(settings);
    Check();
    // Game time stopped: the check runs on real seconds all the same.
    world.time().timeScale = 0;
    // Nine frames are 0.9 seconds, just short of the configured 1.0; the tenth brings the answer.
    Frames(9);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(sdk->checking());
    Frames(1);
    ASSERT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
    EXPECT_FALSE(answeredOnMainThread);
    EXPECT_FALSE(sdk->checking());
    Frames(20);
    EXPECT_EQ(answers.size(), 1u) << "one check, one answer";
}

TEST_F(LocalAnalytics, TheSettingsAssetChoosesTheDelayAndWhatTheCheckFinds) {
    // Nothing is configured by hand here, so the check takes its delay and result from this asset.
    // At 0.3 seconds the answer falls on the third frame.
    world.Get<Resources>().Register<TextAsset>(
        LocalSdkSettings::kPath,
        std::make_shared<const TextAsset>(
            std::string(LocalSdkSettings::kPath),
            R"({"analyticsCheckSeconds": 0.3, "analyticsStatus": "UnavailableMissing"})"));
    Check();
    Frames(2);
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
}

TEST_F(LocalAnalytics, EventsAreKeptInTheStoreUnderTheAnalyticsSink) {
    sdk->LogEvent("StartGame", "Level", "3");
    // Read back without a step, as the event is stored within the call. Asking for ten would
    // reveal a duplicate.
    const std::vector<StoredEvent> events = world.Get<EventStoreService>().store().Oldest(10);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].sink, "analytics");
    EXPECT_EQ(events[0].name, "StartGame");
    EXPECT_EQ(events[0].parameters, (nlohmann::ordered_json{{"Level", "3"}}));
}

// A settings text and the four values that must come out of it.
struct SettingsCase {
    const char* text;
    double checkSeconds;
    DependencyStatus status;
    int initFrames;
    bool initSucceeds;
};

class SdkSettingsCases : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SdkSettingsCases, OutsideDataIsClampedOrKeepsItsDefault) {
    const SettingsCase& c = GetParam();
    std::optional<LocalSdkSettings> read = LocalSdkSettings::FromJson(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_DOUBLE_EQ(read->analyticsCheckSeconds, c.checkSeconds) << c.text;
    EXPECT_EQ(read->analyticsStatus, c.status) << c.text;
    EXPECT_EQ(read->socialInitFrames, c.initFrames) << c.text;
    EXPECT_EQ(read->socialInitSucceeds, c.initSucceeds) << c.text;
}

// The rows are an empty object with the defaults, four valid values, numbers out of range, and
// wrong types. In the last row 1.5 is not a whole number of frames and 1 is not a boolean, so both
// keep their defaults.
INSTANTIATE_TEST_SUITE_P(
    Texts, SdkSettingsCases,
    ::testing::Values(SettingsCase{"{}", 0.5, DependencyStatus::Available, 2, true},
                      SettingsCase{R"({"analyticsCheckSeconds": 2, "analyticsStatus": "UnavailableUpdating",
                        "socialInitFrames": 5, "socialInitSucceeds": false})",
                                   2, DependencyStatus::UnavailableUpdating, 5, false},
                      SettingsCase{R"({"analyticsCheckSeconds": -4, "socialInitFrames": 100000})", 0,
                                   DependencyStatus::Available, LocalSdkSettings::kMaxInitFrames, true},
                      SettingsCase{R"({"analyticsCheckSeconds": "soon", "analyticsStatus": "Fine",
                        "socialInitFrames": 1.5, "socialInitSucceeds": 1})",
                                   0.5, DependencyStatus::Available, 2, true}));

// Unlike a bad value, which costs just that value, an array or a text cut off in the middle yields
// no settings at all.
TEST(SdkSettings, TextThatIsNotAnObjectGivesNone) {
    EXPECT_FALSE(LocalSdkSettings::FromJson("[1, 2]"));
    EXPECT_FALSE(LocalSdkSettings::FromJson("{\"analyticsCheckSeconds\": "));
}

}  // namespace
}  // namespace engine

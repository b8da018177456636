/*
 * Tests the rewarded video unit against a hand-operated SDK and a recording analytics sink. The
 * fixture creates the unit in a fresh world and runs one frame, after which it is subscribed to
 * the SDK. A test then either asks the unit for a show or invokes an SDK event, and compares the
 * SDK calls, reports, log lines and events raised to subscribers. Availability is followed at two
 * places that must not be confused: the unit's own answer repeats the last callback, while a show
 * goes by the SDK's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/sdk/AdMediationService.h"
#include "servicekit/adunits/IronSourceRewardedVideo.h"
#include "tests/game/servicekit/FakeAdMediation.h"
#include "tests/game/servicekit/KitFixture.h"
#include "tests/game/servicekit/RecordingAnalytics.h"

using namespace vornex;
using engine::LogCapture;
using engine::LogLevel;

namespace {

const ServiceModule& UnitWithAnalytics() {
    static const ServiceModule module{
        "Ads",
        {ServiceRegistration::Of<IronSourceRewardedVideo>("IronSourceRewardedVideo"),
         ServiceRegistration::Of<RecordingAnalytics>("RecordingAnalytics")}};
    return module;
}

// Leaves out the sink, so that a report has nowhere to go.
const ServiceModule& UnitAlone() {
    static const ServiceModule module{
        "Ads", {ServiceRegistration::Of<IronSourceRewardedVideo>("IronSourceRewardedVideo")}};
    return module;
}

// The rewarded unit over an SDK the test drives, reporting to a recording sink.
class RewardedUnit : public KitFixture {
  protected:
    RewardedUnit() { Build(UnitWithAnalytics()); }

    // Runs in the constructor and again in a test that needs another module; each run replaces the
    // world, the SDK and both service pointers. The SDK has to be set before the frame at the end,
    // by which the unit has made its first SDK call and subscribed.
    void Build(const ServiceModule& module) {
        Rebuild();
        sdk = std::make_shared<FakeAdMediation>();
        world->Get<engine::AdMediationService>().SetSdk(sdk);
        Container(module);
        unit = Bootstrap::GetService<IronSourceRewardedVideo>();
        analytics = Bootstrap::GetService<RecordingAnalytics>();
        Frames(1);
    }
    // Empties the sink as it reads, so successive checks in a test don't see each other's reports.
    // It must not be called without the recording sink.
    std::vector<std::string> Reports() {
        std::vector<std::string> names = analytics->names();
        analytics->events.clear();
        return names;
    }

    std::shared_ptr<FakeAdMediation> sdk;
    IronSourceRewardedVideo* unit = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

TEST_F(RewardedUnit, OnItsFirstFrameItTracksTheNetworkAndListensToAllEightCallbacks) {
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"track network"}));
    EXPECT_EQ(sdk->listenerCount(), 8u);
    // unit is not used again after this; only the fake, which the fixture also holds, is asked for
    // its count.
    world->Destroy(unit->object());
    Frames(1);
    EXPECT_EQ(sdk->listenerCount(), 0u) << "a destroyed unit takes every handler off the SDK";
}

TEST_F(RewardedUnit, AvailabilityIsWhatTheSdkLastSaid) {
    EXPECT_FALSE(unit->RewardedVideoAvailability()) << "false until the first callback";
    // Changes the SDK's state without raising the event, so a unit that polled would answer true
    // on the next line.
    sdk->available = true;
    EXPECT_FALSE(unit->RewardedVideoAvailability()) << "the unit repeats callbacks; it does not poll";
    LogCapture log;
    sdk->onRewardedVideoAvailabilityChanged.Invoke(true);
    EXPECT_TRUE(unit->RewardedVideoAvailability());
    sdk->onRewardedVideoAvailabilityChanged.Invoke(false);
    EXPECT_FALSE(unit->RewardedVideoAvailability());
    EXPECT_TRUE(
        log.Contains("IronSourceRewardedVideo: RewardedVideoAvailabilityChangedEvent: True", LogLevel::Info));
    EXPECT_TRUE(log.Contains("IronSourceRewardedVideo: RewardedVideoAvailabilityChangedEvent: False",
                             LogLevel::Info));
    // Availability changes are logged but never reported.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RewardedUnit, ShowingWithoutAVideoReportsItAndOnlyThePlainFormAsksTheSdkAnyway) {
    // Removes the "track network" left by the setup frame, so that an empty list below means no
    // show was asked for.
    sdk->calls.clear();
    LogCapture log;
    unit->ShowRewardedVideo("Bribe");
    // "videoads_show_ready" is sent for every request, with or without a video;
    // "videoads_show_notready" follows when there is none.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show_ready", "videoads_show_notready"}));
    EXPECT_TRUE(sdk->calls.empty()) << "the placement form never shows without a video";
    EXPECT_TRUE(
        log.Contains("IronSourceRewardedVideo: the SDK reports no rewarded video available", LogLevel::Info));

    unit->ShowRewardedVideo();
    // No "videoads_show_failed" here, since that report needs the SDK's failure event and the fake
    // doesn't raise it.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show_ready", "videoads_show_notready"}));
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"show"})) << "the SDK answers with its show failure";
}

TEST_F(RewardedUnit, AShowThatStartsIsNotReportedAsMissing) {
    // The fake clears this flag during the show, so a unit that checked for a video only
    // afterwards would find none and wrongly add "videoads_show_notready".
    sdk->available = true;
    unit->ShowRewardedVideo();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show_ready"}));
    // The first show used up the video, so it has to be made available again.
    sdk->available = true;
    unit->ShowRewardedVideo("Bribe");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show_ready"}));
    EXPECT_EQ(sdk->calls.back(), "show Bribe");
}

TEST_F(RewardedUnit, EachSdkCallbackReportsAndRaisesAsItsTableSays) {
    std::vector<std::string> raised;
    unit->onVideoAdsOpenedEvent().Add([&] { raised.push_back("opened"); });
    unit->onVideoAdsClosedEvent().Add([&] { raised.push_back("closed"); });
    unit->onVideoAdRewardedEvent().Add(
        [&](const std::string& placement, const std::string& reward, int amount) {
            raised.push_back("rewarded " + placement + " " + reward + " " + std::to_string(amount));
        });
    unit->onVideoAdShowFailedEvent().Add(
        [&](const std::string& error) { raised.push_back("failed " + error); });
    LogCapture log;

    sdk->onRewardedVideoAdOpened.Invoke();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show"}));
    // Started gives a log line and no report: the check after Ended finds "videoads_finish" alone.
    sdk->onRewardedVideoAdStarted.Invoke();
    EXPECT_TRUE(log.Contains("IronSourceRewardedVideo: RewardedVideoAdStartedEvent", LogLevel::Info));
    sdk->onRewardedVideoAdEnded.Invoke();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_finish"}));
    sdk->onRewardedVideoAdRewarded.Invoke({"Bribe", "Money", 400});
    EXPECT_TRUE(log.Contains("IronSourceRewardedVideo: RewardedVideoAdRewardedEvent", LogLevel::Info));
    sdk->onRewardedVideoAdClosed.Invoke();
    // The reward and the close before this send no report either, or they would be in the list
    // taken on the next line.
    sdk->onRewardedVideoAdShowFailed.Invoke({509, "No ads to show"});
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show_failed"}));
    sdk->onRewardedVideoAdClicked.Invoke({"Bribe", "Money", 400});
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_click"}));

    // Holds the subscribers' events in the order the SDK callbacks came, with the reward's
    // placement, name and amount passed on unchanged.
    EXPECT_EQ(raised, (std::vector<std::string>{"opened", "rewarded Bribe Money 400", "closed",
                                                "failed No ads to show"}));
}

TEST_F(RewardedUnit, EveryReportCarriesExactlyTheFiveContextParameters) {
    // Set on purpose before the reports: the context still reads "empty", so the name must not
    // appear in the parameters.
    unit->Context().SongName("Outbreak");
    unit->ShowRewardedVideo("Bribe");
    sdk->onRewardedVideoAdOpened.Invoke();
    // Two come from the show, ready and then not ready because no video is available, and the
    // third from the opened callback.
    ASSERT_EQ(analytics->events.size(), 3u);
    const EventParams expected{{"song_id", std::string("empty")},
                               {"song_name", std::string("empty")},
                               {"screen", std::string("empty")},
                               {"level", 1},
                               {"type", std::string("empty")}};
    for (const RecordingAnalytics::Event& event : analytics->events) {
        EXPECT_TRUE(event.withParams) << event.name;
        EXPECT_EQ(event.params, expected) << event.name;
    }
}

TEST_F(RewardedUnit, ARewardWithNoSubscriberOnlyLogsItsLine) {
    LogCapture log;
    sdk->onRewardedVideoAdRewarded.Invoke({"Bribe", "Money", 400});
    // An exact count, so an extra warning about the missing subscriber would fail the test too.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "IronSourceRewardedVideo: RewardedVideoAdRewardedEvent");
    EXPECT_TRUE(Reports().empty());
}

TEST_F(RewardedUnit, AThrowingSubscriberIsLoggedAndNeitherTheUnitNorTheOtherSubscribersMissOut) {
    int laterSubscriber = 0;
    // Added before the counting subscriber, so the counter is reached only if the exception
    // doesn't end the round of calls.
    unit->onVideoAdsClosedEvent().Add([] { throw std::runtime_error("popup already gone"); });
    unit->onVideoAdsClosedEvent().Add([&] { ++laterSubscriber; });
    // A different exception type from the one above; std::exception is what the two share, and
    // both must end up in the log with their text.
    unit->onVideoAdShowFailedEvent().Add([](const std::string&) { throw std::logic_error("no callback"); });
    LogCapture log;
    sdk->onRewardedVideoAdClosed.Invoke();
    sdk->onRewardedVideoAdShowFailed.Invoke({509, "No ads to show"});
    EXPECT_TRUE(log.Contains("Ads Analytics error: popup already gone", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Ads Analytics error: no callback", LogLevel::Error));
    EXPECT_EQ(laterSubscriber, 1);
    // The closed callback sends nothing, so the one report is from the show failure, sent although
    // its subscriber threw.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"videoads_show_failed"}))
        << "the report came first and stands";
}

TEST_F(RewardedUnit, WithoutAnAnalyticsSinkReportsBecomeErrorsAndTheHandlersStillRun) {
    // Replaces the world the constructor built, so unit and sdk now point to the new ones and the
    // subscription below must come after it.
    Build(UnitAlone());
    int opened = 0;
    unit->onVideoAdsOpenedEvent().Add([&] { ++opened; });
    LogCapture log;
    sdk->onRewardedVideoAdOpened.Invoke();
    EXPECT_EQ(opened, 1);
    // The level is Error for this unit, whereas the interstitial unit logs the same message as a
    // warning.
    EXPECT_TRUE(log.Contains("Missing an analytics provider", LogLevel::Error));
}

TEST_F(RewardedUnit, PlacementsComeFromTheSdk) {
    // The fake returns nullopt for a name it doesn't know, and the unit must pass that on as no
    // placement, not as an empty one.
    EXPECT_FALSE(unit->GetPlacement("Nowhere"));
    std::optional<AdPlacement> placement = unit->GetPlacement("Bribe");
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->PlacementName, "Bribe");
    EXPECT_EQ(placement->RewardName, "Money");
    EXPECT_EQ(placement->RewardAmount, 400);
}

}  // namespace

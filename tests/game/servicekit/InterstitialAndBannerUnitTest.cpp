/*
 * Drives the interstitial and banner units through a hand-operated SDK and checks three outputs:
 * the SDK calls they make, the analytics reports they send and the events they raise to
 * subscribers. The fixture builds a fresh world, puts the fake SDK in it, creates the services and
 * runs one frame before a test body starts. Tests then invoke SDK events directly and read the
 * results, with Reports() emptying the sink between checks. A last test covers the context values
 * that go with the reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/sdk/AdMediationService.h"
#include "servicekit/adunits/IronSourceInterstitial.h"
#include "servicekit/adunits/IronsourceBanner.h"
#include "tests/game/servicekit/FakeAdMediation.h"
#include "tests/game/servicekit/KitFixture.h"
#include "tests/game/servicekit/RecordingAnalytics.h"

using namespace vornex;
using engine::AdError;
using engine::LogCapture;
using engine::LogLevel;

namespace {

const ServiceModule& UnitsWithAnalytics() {
    static const ServiceModule module{
        "Ads",
        {ServiceRegistration::Of<IronsourceBanner>("IronsourceBanner"),
         ServiceRegistration::Of<IronSourceInterstitial>("IronSourceInterstitial"),
         ServiceRegistration::Of<RecordingAnalytics>("RecordingAnalytics")}};
    return module;
}

// The same units without a sink, for the test of what happens when nothing can take a report.
const ServiceModule& UnitsAlone() {
    static const ServiceModule module{
        "Ads",
        {ServiceRegistration::Of<IronsourceBanner>("IronsourceBanner"),
         ServiceRegistration::Of<IronSourceInterstitial>("IronSourceInterstitial")}};
    return module;
}

using Strings = std::vector<std::string>;

// The interstitial and banner units over an SDK the test drives, reporting to a recording sink.
class AdUnits : public KitFixture {
  protected:
    AdUnits() { Build(UnitsWithAnalytics()); }

    // Can be called again inside a test to swap the module: the world, the SDK and the service
    // pointers are all replaced, so pointers taken earlier must not be used. The fake is set
    // before the container creates the units, so they find it whenever they first look for the
    // SDK.
    void Build(const ServiceModule& module) {
        Rebuild();
        sdk = std::make_shared<FakeAdMediation>();
        world->Get<engine::AdMediationService>().SetSdk(sdk);
        Container(module);
        interstitial = Bootstrap::GetService<IronSourceInterstitial>();
        banner = Bootstrap::GetService<IronsourceBanner>();
        analytics = Bootstrap::GetService<RecordingAnalytics>();
        Frames(1);
    }
    // Reads and clears in one go, so each call returns only what was reported since the last one.
    // It needs the recording sink, so it can't be used after building UnitsAlone().
    Strings Reports() {
        Strings names = analytics->names();
        analytics->events.clear();
        return names;
    }

    std::shared_ptr<FakeAdMediation> sdk;
    IronSourceInterstitial* interstitial = nullptr;
    IronsourceBanner* banner = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

TEST_F(AdUnits, ShowFailuresAreReportedByTheirCode) {
    struct Case {
        int code;
        const char* report;
    };
    // 509 has a report of its own. Its neighbours 508 and 510 both give the general failure, which
    // shows that the code is matched exactly and not as a range.
    for (const Case& c : {Case{509, "fullads_show_notready"}, Case{510, "fullads_show_failed"},
                          Case{508, "fullads_show_failed"}}) {
        SCOPED_TRACE(c.code);
        std::vector<std::string> seen;
        uint64_t id = interstitial->onInterstitialAdShowFailedEvent().Add(
            [&seen](const std::string& error) { seen.push_back(error); });
        sdk->onInterstitialAdShowFailed.Invoke(AdError{c.code, "why"});
        EXPECT_EQ(Reports(), Strings{c.report});
        EXPECT_EQ(seen, Strings{"why"});
        // The handler holds a reference to this round's seen, which ends with the round; left
        // subscribed, it would write to a dead vector on the next failure.
        interstitial->onInterstitialAdShowFailedEvent().Remove(id);
    }
}

TEST_F(AdUnits, EachInterstitialCallbackReportsItsNameWithTheFourContextParameters) {
    Strings raised;
    interstitial->onInterstitialAdReadyEvent().Add([&] { raised.push_back("ready"); });
    interstitial->onInterstitialAdLoadFailedEvent().Add(
        [&](const std::string& e) { raised.push_back("failed " + e); });
    interstitial->onInterstitialAdShowSucceededEvent().Add([&] { raised.push_back("shown"); });
    interstitial->onInterstitialAdClosedEvent().Add([&] { raised.push_back("closed"); });

    interstitial->LoadInterstitial();
    EXPECT_EQ(sdk->calls.back(), "load interstitial");
    sdk->onInterstitialAdReady.Invoke();
    sdk->onInterstitialAdOpened.Invoke();
    sdk->onInterstitialAdShowSucceeded.Invoke();
    sdk->onInterstitialAdClicked.Invoke();
    sdk->onInterstitialAdClosed.Invoke();
    // Raised last, after the close, because no order is imposed on the SDK's events: each is
    // reported as it arrives.
    sdk->onInterstitialAdLoadFailed.Invoke(AdError{509, "No Fill"});
    ASSERT_FALSE(analytics->events.empty());
    // Refers into the list that Reports() clears, so the parameters have to be checked before the
    // names are taken.
    const RecordingAnalytics::Event& first = analytics->events.front();
    ASSERT_TRUE(first.withParams);
    EventParams expected{{"song_id", "empty"}, {"song_name", "empty"}, {"screen", "empty"}, {"level", 1}};
    EXPECT_EQ(first.params, expected) << "no type parameter, unlike the rewarded reports";
    // Seven steps give six reports: the opened and show-succeeded callbacks produce a single
    // "fullads_show" between them.
    EXPECT_EQ(Reports(), (Strings{"fullads_request", "fullads_request_success", "fullads_show",
                                  "fullads_click", "fullads_finish", "fullads_request_failed"}));
    EXPECT_EQ(raised, (Strings{"ready", "shown", "closed", "failed No Fill"}));
}

TEST_F(AdUnits, ReadinessIsAskedOfTheSdkEachTimeAndShowsGoStraightThrough) {
    EXPECT_FALSE(interstitial->IsInterstitialReady());
    // No event is raised with the change, so the next answer can only be right if the unit asks
    // the SDK at that moment.
    sdk->interstitialReady = true;
    EXPECT_TRUE(interstitial->IsInterstitialReady());
    interstitial->ShowInterstitial();
    interstitial->ShowInterstitial("Result");
    EXPECT_EQ(sdk->calls, (Strings{"show interstitial", "show interstitial Result"}));
    // Asking for a show isn't reported; "fullads_show" waits for the SDK's callbacks, and the fake
    // raises none by itself.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(AdUnits, DisableAndEnableLeaveExactlyOneSubscriptionOfEachHandler) {
    EXPECT_EQ(sdk->interstitialListenerCount(), 7u);
    for (int round = 0; round < 2; ++round) {
        // No frame runs between the switch and the count, so handlers must come off and go back on
        // within SetEnabled itself.
        interstitial->SetEnabled(false);
        EXPECT_EQ(sdk->interstitialListenerCount(), 0u);
        interstitial->SetEnabled(true);
    }
    EXPECT_EQ(sdk->interstitialListenerCount(), 7u);
    // A count of 7 could hide one doubled and one missing handler; a real event checks that the
    // close handler is there once.
    sdk->onInterstitialAdClosed.Invoke();
    EXPECT_EQ(Reports(), Strings{"fullads_finish"}) << "one report, not one per enable";
}

TEST_F(AdUnits, AFailedLoadIsAskedAgainAfterAPauseThatGrowsToACeiling) {
    // Follows the pause the unit should choose: it starts at the first value, doubles after each
    // miss and stays at the longest once it gets there.
    double expected = IronSourceInterstitial::kFirstRetrySeconds;
    for (int miss = 0; miss < 7; ++miss) {
        SCOPED_TRACE(miss);
        sdk->calls.clear();
        // The fake never answers a load, so each miss has to be raised by hand, including the one
        // that follows a retry.
        sdk->onInterstitialAdLoadFailed.Invoke(AdError{509, "No Fill"});
        ASSERT_TRUE(interstitial->retryIn());
        EXPECT_DOUBLE_EQ(*interstitial->retryIn(), expected);
        // Stops two frames short of the pause at 60 frames a second, and the three frames below go
        // one past it. A pause of 4 s, for example, is 240 frames: nothing may happen by 238, and
        // the load must be there by 241. The margin keeps rounding in the summed frame times from
        // deciding the result.
        Frames(int(expected * 60) - 2);
        EXPECT_TRUE(sdk->calls.empty()) << "not before the pause is over";
        Frames(3);
        EXPECT_EQ(sdk->calls, Strings{"load interstitial"});
        expected = std::min(expected * 2, IronSourceInterstitial::kLongestRetrySeconds);
    }
    sdk->onInterstitialAdReady.Invoke();
    sdk->onInterstitialAdLoadFailed.Invoke(AdError{509, "No Fill"});
    EXPECT_DOUBLE_EQ(*interstitial->retryIn(), IronSourceInterstitial::kFirstRetrySeconds)
        << "a ready interstitial starts the pauses over";
    // The failure just above left a retry waiting; disabling the unit must drop it, or a load
    // would go out from a disabled unit.
    interstitial->SetEnabled(false);
    EXPECT_FALSE(interstitial->retryIn());
}

TEST_F(AdUnits, AThrowingSubscriberIsLoggedAndTheUnitStillReports) {
    LogCapture log;
    // The exception must stop at the unit: it is logged as an error, and the report for the same
    // callback is still found below.
    interstitial->onInterstitialAdReadyEvent().Add([] { throw std::runtime_error("boom"); });
    sdk->onInterstitialAdReady.Invoke();
    EXPECT_TRUE(log.Contains("Ads Analytics error: boom", LogLevel::Error));
    EXPECT_EQ(Reports(), Strings{"fullads_request_success"});
}

TEST_F(AdUnits, WithoutASinkInterstitialReportsWarnAndBannerReportsAreSkipped) {
    Build(UnitsAlone());
    {
        // This capture ends with its block, so the interstitial's warning can't be mistaken for
        // one from the banner in the capture that follows.
        LogCapture log;
        sdk->onInterstitialAdClosed.Invoke();
        EXPECT_TRUE(log.Contains("Missing an analytics provider", LogLevel::Warning));
    }
    LogCapture log;
    sdk->onBannerAdLoaded.Invoke();
    sdk->onBannerAdClicked.Invoke();
    EXPECT_FALSE(log.Contains("Missing an analytics provider"));
}

TEST_F(AdUnits, LoadBannerLogsThePositionAndAsksForTheStandardBanner) {
    LogCapture log;
    banner->LoadBanner(BannerPosition::TOP);
    EXPECT_TRUE(log.Contains("LoadBanner TOP"));
    banner->LoadBanner(BannerPosition::BOTTOM);
    banner->HideBanner();
    banner->ShowBanner();
    // The exact list also shows that setting up the two units asks nothing of the SDK.
    EXPECT_EQ(sdk->calls, (Strings{"load banner BANNER TOP", "load banner BANNER BOTTOM", "hide banner",
                                   "display banner"}));
    EXPECT_TRUE(Reports().empty()) << "asking for a banner is not showing one";
}

TEST_F(AdUnits, TheBannerReportsAShowWhenLoadedAndOneClickPerClick) {
    LogCapture log;
    sdk->onBannerAdLoadFailed.Invoke(AdError{606, "No Fill"});
    EXPECT_TRUE(Reports().empty()) << "a failed load is not a show";
    sdk->onBannerAdLoaded.Invoke();
    sdk->onBannerAdClicked.Invoke();
    sdk->onBannerAdScreenPresented.Invoke();
    sdk->onBannerAdScreenDismissed.Invoke();
    sdk->onBannerAdLeftApplication.Invoke();
    // Uses names() and not Reports(), because the events are still needed for the parameter check
    // on the next line. Six callbacks give just two reports; the other four are only logged.
    ASSERT_EQ(analytics->names(), (Strings{"bannerads_show", "bannerads_click"}));
    // Banner reports go out by name alone, while the interstitial ones carry the context
    // parameters.
    EXPECT_FALSE(analytics->events.front().withParams);
    for (const char* line :
         {"BannerAdLoadFailedEvent No Fill", "BannerAdLoadedEvent", "BannerAdClickedEvent",
          "BannerAdScreenPresentedEvent", "BannerAdScreenDismissedEvent", "BannerAdLeftApplicationEvent"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(AdUnits, TheBannerUnitLeavesTheSdkWhenDestroyed) {
    EXPECT_EQ(sdk->bannerListenerCount(), 6u);
    // The frame after this completes the removal before the count is read, and nothing uses banner
    // from here on.
    world->Destroy(banner->object());
    Frames(1);
    EXPECT_EQ(sdk->bannerListenerCount(), 0u);
}

// The setters have no effect that the getters show, which is why the expected report parameters
// are the fixed "empty" and 1. It needs no world, so it runs without the fixture.
TEST(AdsContextTest, ReadsEmptyAndLevelOneWhateverIsSet) {
    AdsContext context;
    context.SongName("Some song");
    context.SongId("42");
    context.Screen("Result");
    context.Type("continue");
    context.Level(7);
    EXPECT_EQ(context.SongName(), "empty");
    EXPECT_EQ(context.SongId(), "empty");
    EXPECT_EQ(context.Screen(), "empty");
    EXPECT_EQ(context.Type(), "empty");
    EXPECT_EQ(context.Level(), 1);
}

}  // namespace

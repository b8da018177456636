/*
 * Tests the ads facade against fake banner, interstitial and video services, and the older
 * AdsManager component at the end. Build makes a fresh world, container and facade, steps the
 * frame on which the facade subscribes and loads, then looks the fakes up. Tests call the facade,
 * fire the fakes' signals by hand and check recorded calls, callback counts, log lines and whether
 * the beats are muted for an ad.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/KOZ.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "services/AdsManager.h"
#include "services/AdsZABManager.h"
#include "tests/game/servicekit/KitFixture.h"
#include "tests/game/services/FakeAdServices.h"

using engine::LogCapture;
using engine::LogLevel;
using vornex::Bootstrap;
using vornex::ServiceModule;
using vornex::ServiceRegistration;

namespace {

const ServiceModule& AllThree() {
    static const ServiceModule module{"Fakes",
                                      {ServiceRegistration::Of<FakeBanner>("FakeBanner"),
                                       ServiceRegistration::Of<FakeInterstitial>("FakeInterstitial"),
                                       ServiceRegistration::Of<FakeVideoAds>("FakeVideoAds")}};
    return module;
}

// Leaves the banner and interstitial unregistered, to test the facade's paths for missing
// services.
const ServiceModule& VideoOnly() {
    static const ServiceModule module{"Fakes", {ServiceRegistration::Of<FakeVideoAds>("FakeVideoAds")}};
    return module;
}

// The facade over hand-driven ad services, started as the scene starts it.
class Facade : public KitFixture {
  protected:
    Facade() { Build(AllThree()); }

    // May be called again inside a test to change the module. It replaces the world, so earlier
    // pointers to the facade or the fakes are dead and are all fetched anew below.
    void Build(const ServiceModule& module) {
        // This flag is static and outlives the world, so it is set on each build and does not
        // depend on what ran before.
        KOZ::isDebugBuild = true;
        Rebuild();
        Container(module);
        ads = &world->CreateObject("AdsZABManager").AddComponent<AdsZABManager>();
        Frames(1);
        video = Bootstrap::GetService<FakeVideoAds>();
        interstitial = Bootstrap::GetService<FakeInterstitial>();
        banner = Bootstrap::GetService<FakeBanner>();
    }

    // A pair of callbacks that count their runs.
    struct Pair {
        int earned = 0;
        int canceled = 0;
    };
    // The callbacks hold a reference to the pair, so the pair must stay alive while the test can
    // still fire a signal that runs them.
    void Show(Pair& pair) {
        ads->ShowRewardedVideo([&pair] { ++pair.earned; }, [&pair] { ++pair.canceled; });
    }

    AdsZABManager* ads = nullptr;
    FakeVideoAds* video = nullptr;
    FakeInterstitial* interstitial = nullptr;
    FakeBanner* banner = nullptr;
};

TEST_F(Facade, OnItsFirstFrameItSubscribesLoadsTheInterstitialAndTheBottomBanner) {
    EXPECT_EQ(interstitial->calls, (std::vector<std::string>{"load"}));
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"load BOTTOM"}));
    // Exactly one handler on each signal; a second subscription would run the facade's handling
    // twice for each event.
    EXPECT_EQ(video->rewarded.size(), 1u);
    EXPECT_EQ(video->closed.size(), 1u);
    EXPECT_EQ(video->failed.size(), 1u);
    EXPECT_EQ(interstitial->closed.size() + interstitial->shown.size() + interstitial->showFailed.size(), 3u);
}

// Traced by arrivals: the third asks, the fourth and fifth do not, the sixth asks again. The
// counter is not reset by a show, so it reads 5 after five calls.
TEST_F(Facade, EveryThirdResultScreenAsksForAnInterstitial) {
    interstitial->ready = true;
    for (int arrival = 1; arrival <= 5; ++arrival)
        ads->Showintersitial();
    EXPECT_EQ(interstitial->shows(), 1u) << "five arrivals, one interstitial, asked on the third";
    EXPECT_EQ(ads->counterIntersitial(), 5);
    ads->Showintersitial();
    EXPECT_EQ(interstitial->shows(), 2u) << "the sixth asks for the second";
}

TEST_F(Facade, AnInterstitialNotReadyIsLoadedThenShownAndTheMusicPlaysOn) {
    // Removes the "load" made on the facade's first frame, so the list below holds what the third
    // arrival did.
    interstitial->calls.clear();
    LogCapture log;
    for (int arrival = 1; arrival <= 3; ++arrival)
        ads->Showintersitial();
    // The facade loads and then asks to show in the same arrival without waiting for the load, and
    // leaves the music alone because nothing was ready.
    EXPECT_EQ(interstitial->calls, (std::vector<std::string>{"load", "show"}));
    EXPECT_FALSE(ads->beatsMutedForAd());
    EXPECT_TRUE(
        log.Contains("_ShowInterstitialAds: service == NULL isInterstitialReady False", LogLevel::Info));
    interstitial->showFailed.SafeInvoke("No ads to show");
    EXPECT_TRUE(log.Contains("IntersitialSuccess: service failed", LogLevel::Info));
}

TEST_F(Facade, AReadyInterstitialSilencesTheBeatsUntilItClosesAndTheNextLoads) {
    interstitial->ready = true;
    interstitial->calls.clear();
    for (int arrival = 1; arrival <= 3; ++arrival)
        ads->Showintersitial();
    EXPECT_EQ(interstitial->calls, (std::vector<std::string>{"show"}));
    EXPECT_TRUE(ads->beatsMutedForAd());
    // The shown signal changes nothing for the music; the closed signal is what brings it back and
    // loads the next ad.
    interstitial->shown.SafeInvoke();
    EXPECT_TRUE(ads->beatsMutedForAd());
    interstitial->closed.SafeInvoke();
    EXPECT_FALSE(ads->beatsMutedForAd());
    EXPECT_EQ(interstitial->calls, (std::vector<std::string>{"show", "load"}));
}

TEST_F(Facade, WithNoVideoNeitherCallbackEverRunsAndALaterRequestIsPaidOnce) {
    Pair first;
    Show(first);
    Show(first);
    EXPECT_FALSE(ads->CheckRewardedVideo());
    // No show took place, so a reward or a failure arriving now has no request to settle and must
    // not run the first pair.
    video->Reward();
    video->failed.SafeInvoke("No ads to show");
    EXPECT_EQ(first.earned, 0);
    EXPECT_EQ(first.canceled, 0);
    EXPECT_EQ(video->shows, 0);
    EXPECT_FALSE(ads->beatsMutedForAd()) << "the music is not touched without a video";
    EXPECT_EQ(video->rewarded.size(), 1u) << "however many checks failed, the handlers went on once";

    video->available = true;
    EXPECT_TRUE(ads->CheckRewardedVideo());
    Pair second;
    Show(second);
    EXPECT_EQ(video->shows, 1);
    EXPECT_TRUE(ads->beatsMutedForAd());
    video->Reward();
    EXPECT_EQ(second.earned, 1);
    // The first reward used the callback up, so earned stays at 1.
    video->Reward();
    EXPECT_EQ(second.earned, 1) << "a second reward for the same request pays nothing";
    video->closed.SafeInvoke();
    EXPECT_FALSE(ads->beatsMutedForAd());
    EXPECT_EQ(second.canceled, 0);
    EXPECT_EQ(first.earned + first.canceled, 0);
}

// The facade keeps one pair at a time. After two requests a single reward goes to the second pair,
// and the first gets neither callback.
TEST_F(Facade, ANewRequestReplacesTheCallbackPairOfTheOneBefore) {
    video->available = true;
    Pair first, second;
    Show(first);
    Show(second);
    video->Reward();
    EXPECT_EQ(first.earned, 0);
    EXPECT_EQ(second.earned, 1);
}

TEST_F(Facade, AFailedShowRunsTheCancelledCallbackOnceAndBringsTheMusicBack) {
    video->available = true;
    Pair pair;
    Show(pair);
    ASSERT_TRUE(ads->beatsMutedForAd());
    video->failed.SafeInvoke("Show Fail");
    // The first failure runs the cancelled callback and lets go of the pair, so the repeated
    // failure and the late reward find nothing to run.
    video->failed.SafeInvoke("Show Fail");
    video->Reward();
    EXPECT_EQ(pair.canceled, 1);
    EXPECT_EQ(pair.earned, 0);
    EXPECT_FALSE(ads->beatsMutedForAd());
}

TEST_F(Facade, AVideoClosedBeforeItsRewardRunsNeitherCallback) {
    video->available = true;
    Pair pair;
    Show(pair);
    // Closing ends the mute but is not treated as a cancellation, so both counters stay at zero.
    video->closed.SafeInvoke();
    EXPECT_EQ(pair.earned + pair.canceled, 0);
    EXPECT_FALSE(ads->beatsMutedForAd());
}

TEST_F(Facade, EveryStepWritesItsLogLine) {
    // Starts after the facade's first frame, so its startup lines are left out. The comparison is
    // for the exact list: an extra, missing or reordered line fails.
    LogCapture log;
    video->available = true;
    ads->CheckRewardedVideo();
    Pair pair;
    Show(pair);
    video->Reward();
    video->closed.SafeInvoke();
    ads->ShowBanner();
    ads->HideBanner();
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.lines())
        lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "CheckRewardedVideo: service RewardVideoAvailability True",
                         "ShowRewardedVideo: service RewardVideoAvailability True",
                         "VideoAdRewardedEvent: service rewarded",
                         "VideoAdsClosedEvent: service closed",
                         "ShowBanner: serviceFakeBanner (FakeBanner)",
                         "HideBanner: service FakeBanner (FakeBanner)",
                     }));
    EXPECT_EQ(banner->calls, (std::vector<std::string>{"load BOTTOM", "show", "hide"}));
}

TEST_F(Facade, MissingServicesAreSkippedWithTheirLogLines) {
    // Replaces the fixture's three-service world. The interstitial and banner are not registered
    // here, so this test must not reach through those pointers.
    Build(VideoOnly());
    LogCapture log;
    for (int arrival = 1; arrival <= 3; ++arrival)
        ads->Showintersitial();
    ads->ShowBanner();
    ads->HideBanner();
    EXPECT_TRUE(log.Contains("_ShowInterstitialAds: service isInterstitialReady False"));
    EXPECT_TRUE(log.Contains("LoadBanner: service Null"))
        << "ShowBanner without a banner service loads instead";
    EXPECT_TRUE(log.Contains("HideBanner: service Null"));
    EXPECT_FALSE(ads->beatsMutedForAd());
}

TEST_F(Facade, ADestroyedFacadeTakesItsHandlersOff) {
    world->Destroy(ads->object());
    // The handlers are checked once a frame has passed after the request to destroy the object.
    Frames(1);
    EXPECT_TRUE(video->rewarded.empty());
    EXPECT_TRUE(video->closed.empty());
    EXPECT_TRUE(video->failed.empty());
    EXPECT_TRUE(interstitial->closed.empty());
    EXPECT_TRUE(interstitial->shown.empty());
    EXPECT_TRUE(interstitial->showFailed.empty());
    // Fired with nobody subscribed: a handler left behind would be called on a facade that is
    // gone.
    video->Reward();
    interstitial->closed.SafeInvoke();
}

TEST_F(Facade, TheOlderAdsComponentSettlesRewardsOnCloseAndPausesAudioAroundAds) {
    AdsManager& old = world->CreateObject("AdsManager").AddComponent<AdsManager>();
    int earned = 0, canceled = 0;
    old.actionEarnReward = [&] { ++earned; };
    old.actionCancelReward = [&] { ++canceled; };
    Frames(1);
    EXPECT_FALSE(old.IsRewardedVideoReady()) << "nothing stands behind it to show a video";

    // An earned reward is noted first and settled on close: after the frame earned is 1, canceled
    // is 0 and claimRewarded is false again.
    old.HandleUserEarnedReward();
    old.HandleRewardedOnAdClosed();
    Frames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(canceled, 0);
    EXPECT_FALSE(old.claimRewarded);

    // A second close with no reward before it counts as cancelled, which also proves that the
    // earlier claim was not kept.
    old.HandleRewardedOnAdClosed();
    Frames(1);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(canceled, 1);

    auto& audio = world->Get<engine::AudioSystem>();
    // Set by hand to stand for an open ad; the audio is seen paused after the next frame.
    old.adsOpened = true;
    Frames(1);
    EXPECT_TRUE(audio.paused());
    LogCapture log;
    // The close handler ends the open state, so one more frame lets the audio run again.
    old.HandleOnInterstitialAdClosed();
    Frames(1);
    EXPECT_FALSE(audio.paused());
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
}

}  // namespace

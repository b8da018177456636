#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdBannerStrip.h"
#include "engine/sdk/AdInterstitialOverlay.h"
#include "engine/sdk/AdMediationService.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenInsets.h"

namespace engine {
namespace {

constexpr double kFrame = 0.1;

// A fill of 1 makes each interstitial and banner load succeed whatever the random numbers are, and
// a delay of 1.0 is ten frames of kFrame. Tests that want a miss set one fill to 0.
LocalAdSettings Quick() {
    LocalAdSettings settings;
    settings.loadDelaySeconds = 1.0;
    settings.videoSeconds = 3.0;
    settings.interstitialFill = 1.0;
    settings.interstitialLoadDelaySeconds = 1.0;
    settings.interstitialCloseAfterSeconds = 2.0;
    settings.bannerFill = 1.0;
    settings.bannerLoadDelaySeconds = 1.0;
    return settings;
}

// The stand-in's interstitial and banner, with a record of every callback of the two formats.
class LocalAdFormats : public ::testing::Test {
  protected:
    LocalAdFormats() {
        world.Emplace<Random>(7u);
        world.Get<Input>().SetScreenSize(540, 960);
        ads = dynamic_cast<LocalAdMediation*>(&world.Get<AdMediationService>().sdk());
        Record(ads->onInterstitialAdReady, "ready");
        Record(ads->onInterstitialAdOpened, "opened");
        Record(ads->onInterstitialAdShowSucceeded, "show succeeded");
        Record(ads->onInterstitialAdClicked, "clicked");
        Record(ads->onInterstitialAdClosed, "closed");
        Record(ads->onBannerAdLoaded, "banner loaded");
        Record(ads->onBannerAdClicked, "banner clicked");
        Record(ads->onBannerAdScreenPresented, "banner presented");
        Record(ads->onBannerAdScreenDismissed, "banner dismissed");
        // Failures carry their code into the string, so a miss reads "load failed 509" and a wrong
        // code fails the comparison.
        ads->onInterstitialAdLoadFailed.AddListener(
            [this](const AdError& e) { events.push_back("load failed " + std::to_string(e.code)); });
        ads->onInterstitialAdShowFailed.AddListener(
            [this](const AdError& e) { events.push_back("show failed " + std::to_string(e.code)); });
        ads->onBannerAdLoadFailed.AddListener(
            [this](const AdError& e) { events.push_back("banner failed " + std::to_string(e.code)); });
    }

    void Record(Event<>& event, std::string name) {
        event.AddListener([this, name = std::move(name)] { events.push_back(name); });
    }
    void Start(LocalAdSettings settings = Quick()) {
        ads->Configure(std::move(settings));
        ads->Init("test-key", {"rewardedVideo", "interstitial", "offerwall", "banner"});
    }
    void Seconds(double seconds) {
        // Rounded and not truncated: 0.3 / 0.1 is slightly below 3 in doubles, and cutting it off
        // would lose a frame.
        for (long i = std::lround(seconds / kFrame); i > 0; --i)
            world.Step(kFrame);
    }
    // Hands over the list and leaves it empty, so the next comparison sees just what came after
    // this one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Needs Start first. It drops the "ready" callback at the end, so the caller's list begins
    // with its own actions.
    void LoadedInterstitial() {
        ads->LoadInterstitial();
        Seconds(1.0);
        ASSERT_TRUE(ads->IsInterstitialReady());
        Take();
    }

    World world;
    LocalAdMediation* ads = nullptr;
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(LocalAdFormats, AnInterstitialLoadsWhenAskedShowsAndIsUsedUpByTheShow) {
    Start();
    // Three times the load delay, so a load that began by itself would have finished by now.
    Seconds(3.0);
    EXPECT_EQ(ads->interstitialState(), "none") << "nothing loads unasked";
    ads->LoadInterstitial();
    EXPECT_EQ(ads->interstitialState(), "loading");
    Seconds(0.5);
    EXPECT_TRUE(Take().empty());
    Seconds(0.5);
    EXPECT_EQ(Take(), Strings{"ready"});
    EXPECT_EQ(ads->interstitialState(), "ready");

    ads->ShowInterstitial();
    // Callbacks are delivered by a step and not within ShowInterstitial, hence the frame before
    // the list is read.
    world.Step(kFrame);
    EXPECT_EQ(Take(), (Strings{"opened", "show succeeded"}));
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_EQ(ads->interstitialState(), "showing");
    // A click on the picture is reported but leaves the ad up; the close button further down is
    // what ends it.
    ads->interstitialOverlay()->pictureButton()->Press();
    Seconds(2.0);
    EXPECT_EQ(ads->interstitialState(), "closable");
    ads->interstitialOverlay()->closeButton()->Press();
    Seconds(0.2);
    EXPECT_EQ(Take(), (Strings{"clicked", "closed"}));
    EXPECT_EQ(ads->interstitialOverlay(), nullptr);
    EXPECT_EQ(ads->interstitialState(), "none") << "the next one waits to be asked for";
}

TEST_F(LocalAdFormats, TheCloseButtonComesOnlyAfterTheCountdownAndTheBackKeyStaysWithTheAd) {
    Input& input = world.Get<Input>();
    Start();
    LoadedInterstitial();
    ads->ShowInterstitial("Result");
    world.Step(kFrame);
    AdInterstitialOverlay* overlay = ads->interstitialOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortOrder, AdInterstitialOverlay::kSortOrder);
    EXPECT_FALSE(overlay->closeOffered());
    // The point is near a corner of the 540 by 960 screen, so the hit shows that the ad reaches
    // the edges. Roots are compared because the graphic hit may be a child of the overlay.
    Graphic* hit = world.Get<EventSystem>().Raycast({500, 40});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().root(), &overlay->object()) << "the ad is topmost everywhere";

    // The key is injected before the step that would show it to the game; false after that step
    // means the ad has taken the press.
    input.InjectBack();
    world.Step(kFrame);
    EXPECT_FALSE(input.backPressedThisFrame());
    EXPECT_FALSE(overlay->closeOffered()) << "a press does not skip the countdown";
    Seconds(2.0);
    EXPECT_TRUE(overlay->closeOffered());
    input.InjectBack();
    world.Step(kFrame);
    EXPECT_FALSE(input.backPressedThisFrame()) << "nor does the key close it once it may be closed";
    EXPECT_EQ(ads->interstitialState(), "closable");

    overlay->closeButton()->Press();
    // Two frames for the overlay to go before the key is tried again. The next press must then
    // reach the game.
    Seconds(0.2);
    input.InjectBack();
    world.Step(kFrame);
    EXPECT_TRUE(input.backPressedThisFrame());
}

struct ShowFailureCase {
    const char* name;
    void (*arrange)(LocalAdMediation&);
    int code;
};

void NothingLoaded(LocalAdMediation&) {}
void InterstitialUp(LocalAdMediation& ads) {
    ads.ShowInterstitial();
}

TEST_F(LocalAdFormats, ShowsThatCannotPlayFailWithTheirCode) {
    // The order matters, as both cases share one world and nothing closes the ad that the second
    // one puts up. A "nothing loaded" case after it would meet a show in progress.
    const ShowFailureCase cases[] = {
        {"nothing loaded", NothingLoaded, AdMediation::kErrorNoAdsToShow},
        {"an interstitial already up", InterstitialUp, AdMediation::kErrorShowInProgress},
    };
    Start();
    for (const ShowFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange == InterstitialUp) LoadedInterstitial();
        c.arrange(*ads);
        Seconds(0.2);
        // Drops "opened" and "show succeeded" from the arranged show, so the list holds the answer
        // to the second show alone.
        Take();
        ads->ShowInterstitial();
        Seconds(0.2);
        EXPECT_EQ(Take(), Strings{"show failed " + std::to_string(c.code)});
    }
}

TEST_F(LocalAdFormats, AFullScreenAdBarsTheOtherFormat) {
    Start();
    // The rewarded video loads by itself after Start, unlike the interstitial, which has to be
    // asked for.
    Seconds(1.0);
    LoadedInterstitial();
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    // Both shows are asked for in the same frame. The video came first and keeps the screen; the
    // interstitial answers 510. The fixture does not record video callbacks, so the failure stands
    // alone in the list.
    ads->ShowRewardedVideo();
    ads->ShowInterstitial();
    Seconds(0.2);
    EXPECT_EQ(Take(), Strings{"show failed 510"});
    EXPECT_TRUE(ads->IsInterstitialReady()) << "a failed show keeps the ad";
}

TEST_F(LocalAdFormats, BeforeStartUpEveryAskFailsAsNotInitialised) {
    // Start is left out on purpose. Each format answers 508 through its own failure callback, in
    // the order of the calls.
    ads->LoadInterstitial();
    ads->ShowInterstitial();
    ads->LoadBanner(AdBannerSize::Banner(), AdBannerPosition::Bottom, "");
    Seconds(0.2);
    EXPECT_EQ(Take(), (Strings{"load failed 508", "show failed 508", "banner failed 508"}));
}

TEST_F(LocalAdFormats, AMissedInterstitialIsReportedAndNotRetriedByItself) {
    LocalAdSettings settings = Quick();
    settings.interstitialFill = 0;
    Start(settings);
    ads->LoadInterstitial();
    // Five seconds would hold several one-second loads, so a single failure in the list shows that
    // no retry ran.
    Seconds(5.0);
    EXPECT_EQ(Take(), Strings{"load failed 509"});
    EXPECT_EQ(ads->interstitialState(), "none");
}

TEST_F(LocalAdFormats, ABannerLoadsAtItsEdgeHoldsItsStripAndAnswersAClick) {
    for (AdBannerPosition position : {AdBannerPosition::Top, AdBannerPosition::Bottom}) {
        SCOPED_TRACE(std::string(AdBannerPositionName(position)));
        Start();
        ads->LoadBanner(AdBannerSize::Banner(), position, "");
        EXPECT_EQ(ads->bannerState(), "loading");
        Seconds(1.0);
        EXPECT_EQ(Take(), Strings{"banner loaded"});
        ASSERT_NE(ads->banner(), nullptr);
        EXPECT_EQ(ads->bannerState(), "shown");
        const ScreenInsets& insets = world.Get<ScreenInsets>();
        const bool top = position == AdBannerPosition::Top;
        // The strip is taken from the banner's own edge and the other edge stays at 0. A layout
        // that reads both insets therefore needs no knowledge of the banner.
        EXPECT_EQ(insets.top(), top ? AdBannerSize::kCanvasHeight : 0);
        EXPECT_EQ(insets.bottom(), top ? 0 : AdBannerSize::kCanvasHeight);
        // 960 screen pixels tall, counted from the bottom: the strip is 75 of them at the chosen edge.
        float y = top ? 930.0f : 30.0f;
        // Both points lie inside the strip: 930 is between 885 and 960, 30 between 0 and 75. The
        // second raycast, at mid-height, must miss.
        Graphic* hit = world.Get<EventSystem>().Raycast({270, y});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->object().root(), &ads->banner()->object());
        EXPECT_EQ(world.Get<EventSystem>().Raycast({270, 480}), nullptr) << "nothing but the strip";

        ads->banner()->button()->Press();
        Seconds(0.2);
        EXPECT_EQ(Take(), (Strings{"banner clicked", "banner presented", "banner dismissed"}));
        ads->DestroyBanner();
        EXPECT_EQ(ads->bannerState(), "none");
        EXPECT_EQ(insets.bottom() + insets.top(), 0);
        // Gives the destroyed strip a frame to go before the next pass starts again and loads at
        // the other edge.
        world.Step(kFrame);
    }
}

TEST_F(LocalAdFormats, AHiddenBannerGivesItsStripBackAndComesBackWhenDisplayed) {
    Start();
    ads->LoadBanner(AdBannerSize::Banner(), AdBannerPosition::Bottom, "");
    // Hidden while the load is still running: the wish has to outlast the load, which ends during
    // the next second without showing the strip.
    ads->HideBanner();
    Seconds(1.0);
    EXPECT_EQ(ads->bannerState(), "hidden") << "hidden before it loaded stays hidden";
    const ScreenInsets& insets = world.Get<ScreenInsets>();
    EXPECT_EQ(insets.bottom(), 0);
    // No step follows, so the state and the inset must change within the call itself.
    ads->DisplayBanner();
    EXPECT_EQ(ads->bannerState(), "shown");
    EXPECT_EQ(insets.bottom(), AdBannerSize::kCanvasHeight);
}

TEST_F(LocalAdFormats, AMissedBannerIsReportedAndTriedAgain) {
    LocalAdSettings settings = Quick();
    settings.bannerFill = 0;
    Start(settings);
    ads->LoadBanner(AdBannerSize::Banner(), AdBannerPosition::Bottom, "");
    // Two seconds hold two one-second attempts, each reported. The banner is then loading again,
    // where a missed interstitial would have gone back to "none".
    Seconds(2.0);
    EXPECT_EQ(Take(), (Strings{"banner failed 606", "banner failed 606"}));
    EXPECT_EQ(ads->bannerState(), "loading");
}

TEST(LocalAdFormatSettings, TheNewKeysAreReadAndClamped) {
    // Numbers out of range move to the nearest bound (2 to 1.0, -1 to 0.0, 99 to the maximum), 6
    // is kept, and a string in place of a number leaves the default.
    std::optional<LocalAdSettings> s = LocalAdSettings::FromJson(R"({
        "interstitialFill": 2, "interstitialLoadDelaySeconds": 6, "interstitialCloseAfterSeconds": 99,
        "bannerFill": "full", "bannerLoadDelaySeconds": -1
    })");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->interstitialFill, 1.0);
    EXPECT_EQ(s->interstitialLoadDelaySeconds, 6.0);
    EXPECT_EQ(s->interstitialCloseAfterSeconds, LocalAdSettings::kMaxCloseAfterSeconds);
    EXPECT_EQ(s->bannerFill, LocalAdSettings{}.bannerFill);
    EXPECT_EQ(s->bannerLoadDelaySeconds, 0.0);
}

}  // namespace
}  // namespace engine

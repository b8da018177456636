#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdMediationService.h"
#include "engine/sdk/AdVideoOverlay.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr double kFrame = 0.1;

// With these values a full run is easy to place: a video is ready after 1 second, plays for 3 and
// its end card closes by itself 1 second later. A fill of 1 leaves nothing to chance.
LocalAdSettings Quick() {
    LocalAdSettings settings;
    settings.fill = 1.0;
    settings.loadDelaySeconds = 1.0;
    settings.retryDelaySeconds = 1.0;
    settings.videoSeconds = 3.0;
    settings.endCardSeconds = 1.0;
    return settings;
}

// A world with the stand-in as its ad SDK and a record of every callback it raises.
class LocalAds : public ::testing::Test {
  protected:
    LocalAds() {
        world.Emplace<Random>(7u);
        world.Get<Application>().setDevelopmentBuild(true);
        ads = dynamic_cast<LocalAdMediation*>(&world.Get<AdMediationService>().sdk());
        ads->onRewardedVideoAdOpened.AddListener([this] { events.push_back("opened"); });
        ads->onRewardedVideoAdStarted.AddListener([this] { events.push_back("started"); });
        ads->onRewardedVideoAdEnded.AddListener([this] { events.push_back("ended"); });
        ads->onRewardedVideoAdClosed.AddListener([this] { events.push_back("closed"); });
        ads->onRewardedVideoAvailabilityChanged.AddListener(
            [this](bool available) { events.push_back(available ? "available" : "unavailable"); });
        // Puts the whole reward in one string, such as "rewarded DefaultRewardedVideo 1 Reward",
        // so a wrong placement, amount or name breaks the comparison.
        ads->onRewardedVideoAdRewarded.AddListener([this](const AdPlacementInfo& placement) {
            events.push_back("rewarded " + placement.placementName + " " +
                             std::to_string(placement.rewardAmount) + " " + placement.rewardName);
        });
        ads->onRewardedVideoAdShowFailed.AddListener(
            [this](const AdError& error) { events.push_back("failed " + std::to_string(error.code)); });
        ads->onRewardedVideoAdClicked.AddListener(
            [this](const AdPlacementInfo&) { events.push_back("clicked"); });
    }

    void Start(LocalAdSettings settings = Quick()) {
        // Configured before Init so that the first load already runs with these delays and this
        // fill.
        ads->Configure(std::move(settings));
        ads->Init("test-key", {"rewardedVideo", "interstitial"});
    }
    void Seconds(double seconds) {
        // Rounding guards against quotients that fall just below a whole number, which would cost
        // a frame.
        for (long i = std::lround(seconds / kFrame); i > 0; --i)
            world.Step(kFrame);
    }
    void Frame() { world.Step(kFrame); }
    // Empties the record as it returns it, so each comparison covers the time since the last one.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    World world;
    LocalAdMediation* ads = nullptr;
    std::vector<std::string> events;
};

TEST_F(LocalAds, AWatchedVideoRaisesItsStepsInOrderRewardsOnceAndLoadsTheNext) {
    Start();
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    Seconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"available"}));
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());

    ads->ShowRewardedVideo();
    EXPECT_TRUE(events.empty()) << "callbacks wait for the main loop, never inside the call";
    Frame();
    // "unavailable" belongs to the same frame because the show uses up the one loaded video.
    EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "unavailable", "started"}));

    Seconds(3.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended", "rewarded DefaultRewardedVideo 1 Reward"}));
    // The end card's second passes and it closes without a press; the reward had already been
    // given when the video ended.
    Seconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(ads->showing());

    // Half a second more than the load delay, so the test does not depend on the exact frame in
    // which the next load begins.
    Seconds(1.5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"available"})) << "the next video loads after the load delay";
}

TEST_F(LocalAds, AVideoClosedEarlyGrantsNothing) {
    Start();
    Seconds(1.0);
    ads->ShowRewardedVideo();
    // One second into a three-second video, before the reward is due.
    Seconds(1.0);
    Take();
    ASSERT_NE(ads->overlay(), nullptr);
    ads->overlay()->closeButton()->Press();
    // Long enough for the 2 seconds of video that were left and the end card, so a late reward
    // would show up here.
    Seconds(5.0);
    std::vector<std::string> after = Take();
    EXPECT_EQ(after.front(), "closed");
    // The list may go on after "closed", for example with the next video becoming available, so
    // the loop forbids the two wrong events and does not fix the whole list.
    for (const std::string& event : after) {
        EXPECT_NE(event, "ended");
        // Searching backwards from position 0 is a test for a prefix; the reward string goes on
        // with placement and amount.
        EXPECT_EQ(event.rfind("rewarded", 0), std::string::npos);
    }
    EXPECT_EQ(ads->overlay(), nullptr);
}

TEST_F(LocalAds, AnEndCardWithoutATimeoutWaitsForCloseAndTheRewardStillComesOnce) {
    LocalAdSettings settings = Quick();
    // Zero means no timeout at all, not an end card that closes at once.
    settings.endCardSeconds = 0;
    Start(settings);
    Seconds(1.0);
    Take();
    ads->ShowRewardedVideo();
    // The video ends after 3 seconds and the end card then stands for nearly 7 more, still counted
    // as showing.
    Seconds(10.0);
    EXPECT_TRUE(ads->showing());
    ads->overlay()->closeButton()->Press();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"opened", "unavailable", "started", "ended",
                                                "rewarded DefaultRewardedVideo 1 Reward", "closed"}));
}

TEST_F(LocalAds, ShowsThatCannotPlayFailWithTheirCode) {
    ads->ShowRewardedVideo();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"failed 508"})) << "not started yet";

    Start();
    // Start has begun a load, but no time has passed, so the answer moves from 508 to 509.
    ads->ShowRewardedVideo();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"failed 509"})) << "nothing loaded yet";

    Seconds(1.0);
    Take();
    // A video is loaded by now, so the unknown placement name is the one reason left to refuse.
    ads->ShowRewardedVideo("NoSuchPlacement");
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"failed 524"}));
    EXPECT_TRUE(ads->IsRewardedVideoAvailable()) << "a failed show leaves the loaded video in place";

    ads->ShowRewardedVideo();
    Frame();
    Take();
    // The show on screen has used up the loaded video, so nothing is loaded either. The answer is
    // still 510 and not 509: a show in progress takes precedence.
    ads->ShowRewardedVideo();
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"failed 510"}));
    EXPECT_TRUE(ads->showing()) << "the video on screen plays on";
}

// One row of the table: in a development build Always and Never overrule the fill, while Normal
// and other builds leave it to decide.
struct FillCase {
    bool developmentBuild;
    LocalAdSettings::DevelopmentFill mode;
    double fill;
    bool loads;
};

TEST_F(LocalAds, TheDevelopmentFillSettingOnlyCountsInDevelopmentBuilds) {
    using Mode = LocalAdSettings::DevelopmentFill;
    for (const FillCase& c :
         {FillCase{true, Mode::Always, 0.0, true}, FillCase{true, Mode::Never, 1.0, false},
          FillCase{false, Mode::Always, 0.0, false}, FillCase{false, Mode::Never, 1.0, true},
          FillCase{true, Mode::Normal, 1.0, true}, FillCase{true, Mode::Normal, 0.0, false}}) {
        // A world for each case, so a video loaded in one cannot answer for the next. Random is
        // not seeded here; fills of 0 and 1 give the same result for any number drawn.
        World local;
        local.Get<Application>().setDevelopmentBuild(c.developmentBuild);
        auto* sdk = dynamic_cast<LocalAdMediation*>(&local.Get<AdMediationService>().sdk());
        LocalAdSettings settings = Quick();
        settings.fill = c.fill;
        settings.developmentFill = c.mode;
        sdk->Configure(settings);
        sdk->Init("test-key", {"rewardedVideo"});
        // Five seconds cover the first load and further tries at one-second delays, so "not
        // available" is a lasting result and not a load still running.
        for (int i = 0; i < 50; ++i)
            local.Step(kFrame);
        EXPECT_EQ(sdk->IsRewardedVideoAvailable(), c.loads)
            << "development build " << c.developmentBuild << ", mode " << int(c.mode) << ", fill " << c.fill;
    }
}

TEST_F(LocalAds, NoFillIsAnnouncedOnceAndRetried) {
    LocalAdSettings settings = Quick();
    settings.fill = 0.0;
    Start(settings);
    // Several attempts miss in this time, but availability changes once, so one "unavailable" is
    // all that is raised.
    Seconds(10.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"unavailable"}));
    ads->Configure(Quick());
    Seconds(1.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"available"})) << "a retry after the retry delay fills";
}

TEST_F(LocalAds, TheVideoCoversTheScreenCountsDownAndSwallowsTouches) {
    Input& input = world.Get<Input>();
    input.SetScreenSize(540, 960);
    // This name hides the fixture's list for the rest of the test, which reads the record through
    // Take instead.
    EventSystem& events = world.Get<EventSystem>();
    Start();
    Seconds(1.0);
    ads->ShowRewardedVideo();
    Frame();
    AdVideoOverlay* overlay = ads->overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortOrder, AdVideoOverlay::kSortOrder);
    EXPECT_EQ(overlay->countdown()->text(), "Reward in 3 s");

    Seconds(1.5);
    // With 1.5 of 3 seconds gone, the remaining 1.5 reads as 2 and the bar is half full. The
    // tolerance of 0.05 is 0.15 seconds, a little over one frame.
    EXPECT_EQ(overlay->countdown()->text(), "Reward in 2 s");
    EXPECT_NEAR(overlay->progress()->fillAmount(), 0.5f, 0.05f);

    Graphic* hit = events.Raycast({20, 480});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object().root(), &overlay->object()) << "the video is the topmost thing under a finger";

    ads->overlay()->pictureButton()->Press();
    // About 3.5 seconds in: past the video, but inside the one-second end card. The overlay
    // pointer taken earlier is still good, which it would not be after the card closes.
    Seconds(2.0);
    EXPECT_EQ(overlay->countdown()->text(), "Reward earned: 1 Reward");
    std::vector<std::string> seen = Take();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "clicked"), seen.end());
}

TEST_F(LocalAds, TheVideoKeepsTheBackKeyFromTheGameUntilItCloses) {
    Input& input = world.Get<Input>();
    Start();
    Seconds(1.0);
    ads->ShowRewardedVideo();
    Frame();
    ASSERT_TRUE(ads->showing());
    input.InjectBack();
    Frame();
    EXPECT_FALSE(input.backPressedThisFrame()) << "a press during the video";
    // Brings the video past its end and onto the end card, before the card's own second is over.
    Seconds(3.0);
    ASSERT_NE(ads->overlay(), nullptr);
    input.InjectBack();
    Frame();
    EXPECT_FALSE(input.backPressedThisFrame()) << "a press on the end card";

    ads->overlay()->closeButton()->Press();
    Seconds(0.5);
    ASSERT_FALSE(ads->showing());
    input.InjectBack();
    Frame();
    EXPECT_TRUE(input.backPressedThisFrame()) << "the game has the key again once the video is gone";
}

TEST_F(LocalAds, TheVideoPlaysInRealTimeAndHoldsWhileTheApplicationIsPaused) {
    Start();
    Seconds(1.0);
    // Stops game time. The video has to run on regardless, since a game may freeze itself while an
    // ad plays.
    world.time().timeScale = 0;
    ads->ShowRewardedVideo();
    Seconds(1.0);
    ads->OnApplicationPause(true);
    Seconds(10.0);
    // Clears the opening callbacks. Had the video run during the pause, "ended" would be dropped
    // here too and the last comparison would fail.
    Take();
    EXPECT_TRUE(ads->showing());
    ads->OnApplicationPause(false);
    // One second before the pause and 2.5 after make 3.5: beyond the video's 3 seconds, short of
    // the 4 at which "closed" would join the list.
    Seconds(2.5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"ended", "rewarded DefaultRewardedVideo 1 Reward"}));
}

TEST_F(LocalAds, InitReadsTheSettingsAssetAndRefusesAnEmptyKeyWithoutLoggingKeys) {
    // Registered before Init and with no Configure call, because Init is what reads the asset.
    world.Get<Resources>().Register<TextAsset>(
        std::string(LocalAdMediation::kSettingsPath),
        std::make_shared<const TextAsset>("s", R"({"videoSeconds": 7, "placements": [{"name": "Bribe"}]})"));
    LogCapture log;
    ads->SetAdaptersDebug(true);
    ads->Init("", {"rewardedVideo"});
    EXPECT_FALSE(ads->initialised());
    EXPECT_TRUE(log.Contains("Ad stand-in: Init refused: no app key", LogLevel::Error));

    ads->Init("secret-app-key", {"rewardedVideo"});
    ads->ValidateIntegration();
    EXPECT_TRUE(ads->initialised());
    EXPECT_EQ(ads->settings().videoSeconds, 7.0);
    ASSERT_TRUE(ads->GetPlacementInfo("Bribe"));
    // The placements in the asset replace the built-in one and are not added to it.
    EXPECT_FALSE(ads->GetPlacementInfo("DefaultRewardedVideo"));
    for (const LogLine& line : log.lines())
        EXPECT_EQ(line.text.find("secret-app-key"), std::string::npos) << line.text;
}

TEST(LocalAdSettingsTest, OutsideValuesAreClampedOrRefused) {
    EXPECT_FALSE(LocalAdSettings::FromJson("not json"));
    EXPECT_FALSE(LocalAdSettings::FromJson("[1, 2]"));

    LogCapture log;
    // Numbers out of range are clamped, while wrong types and unknown words fall back to the
    // default. A seed of -1 is refused and leaves none set.
    std::optional<LocalAdSettings> s = LocalAdSettings::FromJson(R"({
        "fill": 1.5, "loadDelaySeconds": -3, "videoSeconds": 0, "endCardSeconds": "long",
        "retryDelaySeconds": 100000, "developmentFill": "sometimes", "seed": -1,
        "placements": [{"name": ""}, {"name": "Result", "rewardName": "Money", "rewardAmount": 99999999}, 7]
    })");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fill, 1.0);
    EXPECT_EQ(s->loadDelaySeconds, 0.0);
    EXPECT_EQ(s->videoSeconds, LocalAdSettings::kMinVideoSeconds);
    EXPECT_EQ(s->endCardSeconds, LocalAdSettings{}.endCardSeconds);
    EXPECT_EQ(s->retryDelaySeconds, LocalAdSettings::kMaxDelaySeconds);
    EXPECT_EQ(s->developmentFill, LocalAdSettings::DevelopmentFill::Normal);
    EXPECT_FALSE(s->seed);
    // Of three entries the one with an empty name and the bare 7 are dropped; the third stays,
    // with its amount cut to the maximum.
    ASSERT_EQ(s->placements.size(), 1u);
    EXPECT_EQ(s->placements[0].placementName, "Result");
    EXPECT_EQ(s->placements[0].rewardAmount, LocalAdSettings::kMaxRewardAmount);
    EXPECT_GE(log.lines().size(), 7u) << "every problem is reported";

    // An empty list is filled with the default placement, so front() has an element to return.
    std::optional<LocalAdSettings> empty = LocalAdSettings::FromJson(R"({"placements": []})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->placements.front().placementName, LocalAdSettings::kDefaultPlacement);
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <string>

#include "core/KOZ.h"
#include "engine/sdk/AdMediationService.h"
#include "engine/sdk/AdVideoOverlay.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/ui/Button.h"
#include "services/AdsZABManager.h"
#include "tests/game/servicekit/KitFixture.h"

namespace {

// The game's whole rewarded-video path: the container over the game's module, the ad SDK started
// from the configuration assets, the local stand-in playing the videos, the facade on top.
class RewardedFlow : public KitFixture {
  protected:
    RewardedFlow() {
        KOZ::isDebugBuild = true;
        application().setDevelopmentBuild(true);
        // Both assets have to exist before GameContainer(), which starts the ad SDK from them.
        Asset("ironsource", R"({"appKeyIos": "ios", "appKeyAndroid": "android", "consent": false})");
        Asset("AdMediationStandIn",
              R"({"fill": 1, "loadDelaySeconds": 1, "videoSeconds": 2, "endCardSeconds": 0.5, "seed": 3})");
        GameContainer();
        ads = &world->CreateObject("AdsZABManager").AddComponent<AdsZABManager>();
        standIn = dynamic_cast<engine::LocalAdMediation*>(&world->Get<engine::AdMediationService>().sdk());
    }
    // Whole frames at 60 a second, rounded to the nearest: 1.5 seconds is 90 frames.
    void Seconds(double seconds) { Frames(int(seconds * 60 + 0.5)); }
    void Watch() {
        ads->ShowRewardedVideo([this] { money += 400; }, [this] { ++declined; });
    }

    AdsZABManager* ads = nullptr;
    engine::LocalAdMediation* standIn = nullptr;
    int money = 0;
    int declined = 0;
};

TEST_F(RewardedFlow, AWatchedVideoPaysOnceSilencesTheMusicMeanwhileAndTheNextOneLoads) {
    Frames(1);
    EXPECT_FALSE(ads->CheckRewardedVideo()) << "nothing has loaded yet";
    Seconds(1.5);
    ASSERT_TRUE(ads->CheckRewardedVideo());

    Watch();
    Seconds(0.5);
    EXPECT_TRUE(standIn->showing());
    EXPECT_TRUE(ads->beatsMutedForAd());
    EXPECT_FALSE(ads->CheckRewardedVideo()) << "the video on screen is no longer on offer";
    // Now 2.5 seconds after Watch(): the two-second video has ended and paid. One second later the
    // end card is gone too, and the sum must not have grown.
    Seconds(2.0);
    EXPECT_EQ(money, 400);
    Seconds(1.0);
    EXPECT_FALSE(standIn->showing());
    EXPECT_FALSE(ads->beatsMutedForAd());
    EXPECT_EQ(money, 400);
    EXPECT_EQ(declined, 0);

    Seconds(1.5);
    EXPECT_TRUE(ads->CheckRewardedVideo()) << "another video is ready after the load delay";
}

TEST_F(RewardedFlow, ClosingTheVideoEarlyPaysNothingAndTheOfferStays) {
    Seconds(1.5);
    Watch();
    Seconds(0.5);
    ASSERT_NE(standIn->overlay(), nullptr);
    // Half a second into a two-second video, so before the reward is due.
    standIn->overlay()->closeButton()->Press();
    // Longer than the video and end card together, so a late payment would be caught.
    Seconds(3.0);
    EXPECT_EQ(money, 0);
    // Closing early calls neither callback.
    EXPECT_EQ(declined, 0);
    EXPECT_FALSE(ads->beatsMutedForAd());
    Seconds(1.0);
    EXPECT_TRUE(ads->CheckRewardedVideo());
}

}  // namespace

/*
 * Checks when the beat tracks are muted and unmuted around rewarded videos and interstitials. The
 * fixture builds a container of fake ad services, the game manager, an audio manager with three
 * tracks and the ads facade, then steps one frame. Tests request an ad through the facade, fire
 * the fake's signals by hand to play the ad's outcome, and read the mute flags back from the
 * tracks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSource.h"
#include "servicekit/core/Bootstrap.h"
#include "services/AdsZABManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/services/FakeAdServices.h"

namespace {

using vornex::ServiceModule;
using vornex::ServiceRegistration;

const ServiceModule& VideoAndInterstitial() {
    static const ServiceModule module{"Fakes",
                                      {ServiceRegistration::Of<FakeInterstitial>("FakeInterstitial"),
                                       ServiceRegistration::Of<FakeVideoAds>("FakeVideoAds")}};
    return module;
}

// The facade with the game manager's saved settings and the audio manager's three beat tracks.
class AdMusic : public GameFixture {
  protected:
    AdMusic() {
        world->CreateObject("Bootstrap").AddComponent<vornex::Bootstrap>(VideoAndInterstitial());
        game = &world->CreateObject("GameManager").AddComponent<GameManager>();
        engine::Object& audioObject = world->CreateObject("AudioManager");
        audio = &audioObject.AddComponent<AudioManager>();
        // The tracks are added before the first frame, so they are in the list by the time a test
        // shows an ad.
        for (int i = 0; i < 3; ++i)
            audio->audioSource.push_back(
                &world->CreateObject("Beat", &audioObject).AddComponent<engine::AudioSource>());
        ads = &world->CreateObject("AdsZABManager").AddComponent<AdsZABManager>();
        Frames(1);
        video = vornex::Bootstrap::GetService<FakeVideoAds>();
        interstitial = vornex::Bootstrap::GetService<FakeInterstitial>();
        // Set after the first frame, so a later Watch() finds a video to show without further
        // setup.
        video->available = true;
    }

    // One flag for each track in list order, so a single track left in the wrong state fails the
    // comparison.
    std::vector<bool> Muted() const {
        std::vector<bool> out;
        for (const auto& track : audio->audioSource)
            out.push_back(track->mute());
        return out;
    }
    // The callbacks do nothing because these tests look at the music and not at the reward.
    void Watch() {
        ads->ShowRewardedVideo([] {}, [] {});
    }

    GameManager* game = nullptr;
    AudioManager* audio = nullptr;
    AdsZABManager* ads = nullptr;
    FakeVideoAds* video = nullptr;
    FakeInterstitial* interstitial = nullptr;
    const std::vector<bool> allMuted{true, true, true};
    const std::vector<bool> allAudible{false, false, false};
};

TEST_F(AdMusic, TheBeatsFallSilentWhileARewardedVideoShowsAndComeBackAfterIt) {
    ASSERT_EQ(Muted(), allAudible);
    Watch();
    EXPECT_EQ(Muted(), allMuted);
    video->Reward();
    EXPECT_EQ(Muted(), allMuted) << "the reward alone does not end the ad";
    video->closed.SafeInvoke();
    EXPECT_EQ(Muted(), allAudible);

    // Set again so that the second show has a video whatever the first one did to the flag.
    video->available = true;
    Watch();
    video->failed.SafeInvoke("Show Fail");
    EXPECT_EQ(Muted(), allAudible) << "a failed show brings them back too";
}

TEST_F(AdMusic, MusicSwitchedOffInTheSettingsStaysOffAfterAnAd) {
    // The argument is the wanted music state: false switches it off, as BGM() and the muted tracks
    // confirm, and true brings it back at the end.
    audio->MuteBGM(false);
    ASSERT_FALSE(game->BGM());
    ASSERT_EQ(Muted(), allMuted);
    Watch();
    video->closed.SafeInvoke();
    EXPECT_EQ(Muted(), allMuted);

    // The facade asks for an interstitial on every third arrival, so three calls produce one
    // request.
    for (int arrival = 1; arrival <= 3; ++arrival)
        ads->Showintersitial();
    interstitial->showFailed.SafeInvoke("No ads to show");
    EXPECT_EQ(Muted(), allMuted);

    // Shows that the tracks were held silent by the setting and not left muted by an ad.
    audio->MuteBGM(true);
    EXPECT_EQ(Muted(), allAudible);
}

TEST_F(AdMusic, AnInterstitialThatIsNotReadyLeavesTheBeatsPlaying) {
    for (int arrival = 1; arrival <= 3; ++arrival)
        ads->Showintersitial();
    EXPECT_EQ(Muted(), allAudible);
    interstitial->ready = true;
    // The arrival count carries on from the loop above, so the sixth call is the next to ask, this
    // time with an ad ready.
    for (int arrival = 4; arrival <= 6; ++arrival)
        ads->Showintersitial();
    EXPECT_EQ(Muted(), allMuted);
    interstitial->closed.SafeInvoke();
    EXPECT_EQ(Muted(), allAudible);
}

}  // namespace

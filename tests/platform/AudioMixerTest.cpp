#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/sdl/AudioMixer.h"
#include "platform/sdl/MixLimiter.h"

using namespace engine;

namespace {

// What a sum of quiet voices comes out at: the mix's fixed headroom is all that changes it.
constexpr float kOut = MixLimiter::kHeadroom;
// Clips keep 16-bit samples, so a level comes back within half a step (1/65536) of what was asked.
constexpr float kNear = 2e-5f;

// Constant clips make the mix readable: what comes out is the sum of levels times gains.
ClipPtr Level(float value, int frames, int rate = 1000, int channels = 1) {
    return std::make_shared<AudioClip>("level", rate, channels,
                                       std::vector<float>(size_t(frames * channels), value));
}

// The audio system on a world, feeding a mixer at 1000 frames a second (so one frame of the mix is
// a millisecond and positions are easy to read).
class AudioMixerTest : public ::testing::Test {
  protected:
    AudioMixerTest() : mixer(std::make_shared<AudioMixer>(1000)) {
        world.Get<AudioSystem>().SetBackend(mixer);
    }

    AudioSource& Source(ClipPtr clip) {
        return world.CreateObject("Speaker").AddComponent<AudioSource>(clip);
    }
    std::vector<float> Mix(int frames) {
        std::vector<float> out(size_t(frames) * 2, 99.0f);
        mixer->Mix(out.data(), frames);
        return out;
    }

    World world;
    std::shared_ptr<AudioMixer> mixer;
};

}  // namespace

TEST_F(AudioMixerTest, SourcesSumWithTheirVolumesAndMuteSilences) {
    AudioSource& a = Source(Level(0.2f, 5000));
    AudioSource& b = Source(Level(0.3f, 5000));
    b.SetVolume(0.5f);
    a.Play();
    b.Play();
    auto out = Mix(10);
    EXPECT_NEAR(out[0], kOut * (0.2f + 0.15f), kNear);
    EXPECT_NEAR(out[1], kOut * (0.2f + 0.15f), kNear);  // mono goes to both sides
    a.SetMute(true);
    out = Mix(10);
    EXPECT_NEAR(out[0], kOut * 0.15f, kNear);
    world.Get<AudioSystem>().SetMasterVolume(0.5f);
    out = Mix(10);
    EXPECT_NEAR(out[0], kOut * 0.075f, kNear);
}

TEST_F(AudioMixerTest, OneShotsOverlapAndRunOutIntoSilence) {
    AudioSource& s = Source(nullptr);
    s.PlayOneShot(Level(0.25f, 30));
    s.PlayOneShot(Level(0.25f, 50), 0.5f);
    auto out = Mix(60);
    EXPECT_NEAR(out[0], kOut * 0.375f, kNear);
    EXPECT_NEAR(out[2 * 40], kOut * 0.125f, kNear);  // the first has ended, the second plays on
    EXPECT_EQ(out[2 * 55], 0.0f);
}

TEST_F(AudioMixerTest, LoopsWrapAndStereoKeepsItsSides) {
    std::vector<float> ramp;
    for (int i = 0; i < 4; ++i)
        ramp.insert(ramp.end(), {float(i) * 0.1f, -float(i) * 0.1f});
    AudioSource& s = Source(std::make_shared<AudioClip>("ramp", 1000, 2, ramp));
    s.SetLoop(true);
    s.Play();
    auto out = Mix(10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(out[size_t(i) * 2], kOut * (float(i % 4) * 0.1f), kNear) << i;
        EXPECT_NEAR(out[size_t(i) * 2 + 1], kOut * (-float(i % 4) * 0.1f), kNear) << i;
    }
}

TEST_F(AudioMixerTest, ClipsAtAnotherRateAreResampled) {
    // 500 frames a second into a 1000 mix: every clip frame lasts two output frames, halfway ones
    // interpolated.
    AudioSource& s =
        Source(std::make_shared<AudioClip>("slow", 500, 1, std::vector<float>{0.0f, 0.4f, 0.8f, 0.8f}));
    s.Play();
    auto out = Mix(6);
    const float expected[] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 0.8f};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(out[size_t(i) * 2], kOut * expected[i], kNear) << i;
}

TEST_F(AudioMixerTest, GlobalAndVoicePauseHoldThePlace) {
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 100.0f;
    AudioSource& s = Source(std::make_shared<AudioClip>("ramp", 1000, 1, ramp));
    s.Play();
    Mix(10);
    world.Get<AudioSystem>().SetPaused(true);
    auto out = Mix(10);
    EXPECT_EQ(out[0], 0.0f);
    world.Get<AudioSystem>().SetPaused(false);
    out = Mix(1);
    EXPECT_NEAR(out[0], kOut * 0.10f, kNear);  // carries on where it stopped
    s.Pause();
    out = Mix(5);
    EXPECT_EQ(out[0], 0.0f);
    s.UnPause();
    out = Mix(1);
    EXPECT_NEAR(out[0], kOut * 0.11f, kNear);
    s.Stop();
    EXPECT_EQ(Mix(1)[0], 0.0f);
}

TEST_F(AudioMixerTest, LoudSumsAreHeldUnderFullScale) {
    for (int i = 0; i < 4; ++i)
        Source(Level(0.6f, 100)).Play();
    auto out = Mix(50);
    for (float sample : out) {
        EXPECT_LE(sample, MixLimiter::kCeiling + 1e-6f);
        EXPECT_GT(sample, MixLimiter::kCeiling * 0.99f) << "held down, not cut off";
    }
}

TEST_F(AudioMixerTest, AMixerAttachedLateStartsVoicesWhereTheyAre) {
    std::vector<float> ramp(2000);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 2000.0f;
    world.Get<AudioSystem>().SetBackend(nullptr);
    AudioSource& s = Source(std::make_shared<AudioClip>("ramp", 1000, 1, ramp));
    s.Play();
    HeadlessClock clock(world);
    clock.RunSeconds(0.5);  // half a second heard without a mixer
    auto late = std::make_shared<AudioMixer>(1000);
    world.Get<AudioSystem>().SetBackend(late);
    std::vector<float> out(2);
    late->Mix(out.data(), 1);
    EXPECT_NEAR(out[0], kOut * float(s.time()) / 2.0f, 0.01f);
    EXPECT_GT(out[0], kOut * 0.2f);
}

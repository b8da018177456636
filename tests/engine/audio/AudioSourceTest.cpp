/*
 * Drives AudioSource and AudioSystem in a headless world and reads the outcome from a recording
 * backend. Most tests share a fixture that installs the recording, then issue calls, advance the
 * clock and compare three views: the source's own state, the voices audible now and the log of
 * events. Time moves only when a test steps it, so lengths can be checked to the frame. Calls made
 * between frames take effect at once, while playing positions move on with the frames that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/RecordingAudioBackend.h"

using namespace engine;
using Kind = AudioEvent::Kind;
using Reason = AudioEvent::StopReason;

namespace {

// Has to equal the step HeadlessClock takes, since expected positions are counted in it: 12 frames
// are 0.2 s.
constexpr double kFrame = 1.0 / 60.0;

// The samples are all zero; a clip matters here by its name and length. The cast cuts fractions
// off, so lengths should be whole milliseconds: 0.25 s gives 250 samples.
ClipPtr Clip(const std::string& name, double seconds) {
    constexpr int kRate = 1000;
    return std::make_shared<AudioClip>(name, kRate, 1, std::vector<float>(std::size_t(seconds * kRate)));
}

// Members are built in the order written, and audio and clock both take hold of world, so world
// must stay first. The recording is shared with the audio system, which lets a test go on reading
// it after another backend has taken over.
struct AudioFixture : ::testing::Test {
    World world;
    std::shared_ptr<RecordingAudioBackend> heard = std::make_shared<RecordingAudioBackend>();
    AudioSystem& audio = world.Get<AudioSystem>();
    HeadlessClock clock{world};
    ClipPtr music = Clip("music", 2.0);
    ClipPtr hit = Clip("hit", 0.25);
    ClipPtr chime = Clip("chime", 0.5);

    AudioFixture() {
        audio.SetBackend(heard);
        // Drops anything reported during set-up, so that counts in the tests start from zero.
        heard->Clear();
    }

    // Makes a new object for each call, owned by the world. Without a clip the source can still
    // play one-shots, but Play is refused.
    AudioSource& Source(const std::string& name, ClipPtr clip = nullptr) {
        return world.CreateObject(name).AddComponent<AudioSource>(std::move(clip));
    }
    void Frames(long count) { clock.RunFrames(count); }
    double now() const { return world.time().unscaledTime; }
    // Lists voices in the recording's order, including muted and paused ones, whose volume is 0
    // but which have not ended.
    std::vector<std::string> Sounding() const {
        std::vector<std::string> names;
        for (const auto& voice : heard->audibleNow())
            names.push_back(voice.clip);
        return names;
    }
};

// Starts its source's clip from inside Update, the way game code usually does.
class PlaysInUpdate : public Component {
  protected:
    // Plays on the first Update only. The object must already have an AudioSource, because the
    // pointer is used unchecked.
    void Update() override {
        if (done_) return;
        done_ = true;
        GetComponent<AudioSource>()->Play();
    }

  private:
    bool done_ = false;
};

// A backend-like service that reacts to input before the audio system's turn in the same phase.
class TapToPlay : public FrameHook {
  public:
    AudioSource* source = nullptr;
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Input || !source) return;
        source->Play();
        // Cleared after one use. Otherwise each step would restart the clip and its position would
        // never leave 0.
        source = nullptr;
    }
};

}  // namespace

TEST_F(AudioFixture, OneShotsInQuickSuccessionAllSoundTogetherOverTheMainClip) {
    AudioSource& source = Source("Doctor", music);
    source.SetVolume(0.8f);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(hit, 0.5f);
    Frames(1);
    source.PlayOneShot(hit);
    Frames(1);
    source.PlayOneShot(chime, 0.25f);

    // Each volume is the source's 0.8 times the one-shot's own scale: 0.5 gives 0.4, no scale
    // gives 0.8 and 0.25 gives 0.2. This copy is kept because the restart below is checked against
    // the old voice's id.
    const auto voices = heard->audibleNow();
    ASSERT_EQ(voices.size(), 4u);
    EXPECT_EQ(voices[0].clip, "music");
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.8f);
    EXPECT_EQ(voices[1].clip, "hit");
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
    EXPECT_EQ(voices[2].clip, "hit");
    EXPECT_FLOAT_EQ(voices[2].volume, 0.8f);
    EXPECT_EQ(voices[3].clip, "chime");
    EXPECT_FLOAT_EQ(voices[3].volume, 0.2f);
    EXPECT_NE(voices[1].voice, voices[2].voice);
    EXPECT_EQ(source.playingOneShots(), 3u);
    EXPECT_EQ(heard->Count(Kind::VoiceStopped), 0u);

    // Restarting the main clip leaves every one-shot sounding.
    source.Play();
    // The restarted clip gets a new voice, which goes to the end of the list; the old one is
    // stopped with the reason Restarted.
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"hit", "hit", "chime", "music"}));
    ASSERT_EQ(heard->Events(Kind::VoiceStopped).size(), 1u);
    EXPECT_EQ(heard->Events(Kind::VoiceStopped)[0].reason, Reason::Restarted);
    EXPECT_EQ(heard->Events(Kind::VoiceStopped)[0].voice, voices[0].voice);

    // Each one-shot ends on its own clock; the first hit started two frames before the second.
    clock.RunSeconds(0.25 - 2 * kFrame);
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"hit", "chime", "music"}));
    // This makes 17 frames in all. The second hit began at frame 1 and lasts 15, so it is over.
    clock.RunSeconds(2 * kFrame);
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"chime", "music"}));
    // Frame 32: the chime began at frame 2 and lasts 30. The music loops and is still there.
    clock.RunSeconds(0.25);
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"music"}));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playingOneShots(), 0u);

    // Stop ends the main clip only; the one-shots it leaves behind play out.
    source.PlayOneShot(chime);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"chime"}));
}

TEST_F(AudioFixture, MutedSourceIsRecordedAsSilentAndKeepsItsPlace) {
    AudioSource& source = Source("Radio", music);
    source.SetVolume(0.6f);
    source.Play();
    Frames(30);
    // The volume history is asked by time, so the moment must lie before the mute; one frame back
    // is clearly on the audible side.
    const double beforeMute = now() - kFrame;
    source.SetMute(true);
    source.PlayOneShot(hit);

    auto voices = heard->audibleNow();
    ASSERT_EQ(voices.size(), 2u);  // still playing, just not heard
    EXPECT_EQ(voices[0].volume, 0.0f);
    EXPECT_EQ(voices[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(heard->volumeOf("music", beforeMute), 0.6f);  // the history keeps what was heard

    const double position = source.time();
    Frames(30);
    // Thirty frames are half a second. The hit is only a quarter of a second long, so it ends
    // unheard during this stretch.
    EXPECT_NEAR(source.time(), position + 0.5, 1e-9);  // muted time still passes
    EXPECT_TRUE(source.isPlaying());

    source.SetMute(false);
    EXPECT_FLOAT_EQ(heard->volumeNow("music"), 0.6f);
    EXPECT_EQ(heard->volumeNow("hit"), 0.0f);  // ended while muted, never heard

    // Muted before it starts: the start itself carries the mute.
    AudioSource& quiet = Source("Quiet", chime);
    quiet.SetMute(true);
    quiet.Play();
    EXPECT_TRUE(heard->Events(Kind::VoiceStarted).back().muted);
    EXPECT_EQ(heard->volumeNow("chime"), 0.0f);
}

TEST_F(AudioFixture, VolumesAreClampedAndMultiplyIntoTheMix) {
    AudioSource& source = Source("Speaker", music);
    // The same inputs go to the source volume and the master volume. NaN needs care: it fails
    // every comparison, so a plain range check would let it through, yet it has to end up as 0.
    const struct {
        float asked;
        float kept;
    } cases[] = {{1.7f, 1.0f},
                 {-0.2f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {0.25f, 0.25f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        source.SetVolume(c.asked);
        EXPECT_EQ(source.volume(), c.kept) << c.asked;
        audio.SetMasterVolume(c.asked);
        EXPECT_EQ(audio.masterVolume(), c.kept) << c.asked;
    }

    source.SetVolume(0.5f);
    audio.SetMasterVolume(0.5f);
    source.Play();
    source.PlayOneShot(hit, 3.0f);    // clamped to 1
    source.PlayOneShot(chime, 0.5f);  // 0.5 × 0.5 × 0.5
    // 0.5 from the source times 0.5 from the master; the hit's scale of 3 counts as 1 and so gives
    // the same.
    EXPECT_FLOAT_EQ(heard->volumeNow("music"), 0.25f);
    EXPECT_FLOAT_EQ(heard->volumeNow("hit"), 0.25f);
    EXPECT_FLOAT_EQ(heard->volumeNow("chime"), 0.125f);

    source.SetVolume(1.0f);  // reaches the voices already playing
    // Now 1 * 0.5 * 0.5: the one-shot keeps its own scale and the new source volume replaces the
    // old one.
    EXPECT_FLOAT_EQ(heard->volumeNow("chime"), 0.25f);
    audio.SetMasterVolume(0.0f);
    EXPECT_EQ(heard->volumeNow("music"), 0.0f);
}

TEST_F(AudioFixture, NonLoopingClipEndsAfterItsLengthAndALoopingOneGoesOn) {
    AudioSource& once = Source("Once", chime);
    AudioSource& looping = Source("Looping", chime);
    looping.SetLoop(true);
    once.Play();
    looping.Play();

    Frames(29);  // 29/60 s, just short of the half second
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.time(), 29 * kFrame, 1e-9);
    Frames(1);
    EXPECT_FALSE(once.isPlaying());
    // A finished source reads position 0, not the clip's length.
    EXPECT_EQ(once.time(), 0.0);
    const auto stops = heard->Events(Kind::VoiceStopped);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].reason, Reason::Finished);
    EXPECT_EQ(stops[0].source, once.id());
    EXPECT_NEAR(stops[0].realTime, 0.5, 1e-9);
    EXPECT_FLOAT_EQ(heard->volumeOf("chime", 0.49), 1.0f);

    Frames(90);  // two seconds in all
    EXPECT_TRUE(looping.isPlaying());
    // Four whole passes of half a second have gone by, so the position must have wrapped to the
    // start; one left just short of 0.5 would fail.
    EXPECT_NEAR(looping.time(), 0.0, 1e-9);
    Frames(6);
    EXPECT_NEAR(looping.time(), 0.1, 1e-9);

    // Turning the loop off lets the current pass finish.
    looping.SetLoop(false);
    EXPECT_EQ(heard->Events(Kind::LoopChanged).size(), 1u);
    // The loop is turned off at 0.1 s, leaving 24 frames of this pass. 23 run here and the last
    // one ends it.
    clock.RunSeconds(0.4 - kFrame);
    EXPECT_TRUE(looping.isPlaying());
    Frames(1);
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_TRUE(heard->audibleNow().empty());
}

TEST_F(AudioFixture, SoundsFollowRealTimeUnlessTheSourceAsksForGameTime) {
    AudioSource& real = Source("Real", chime);
    AudioSource& game = Source("Game", chime);
    game.SetUseGameTime(true);
    // At half speed, half a second of real time is a quarter of a second of game time. The
    // real-time chime is over after the first half second and the game-time one after the second.
    world.time().timeScale = 0.5;
    real.Play();
    game.Play();

    clock.RunSeconds(0.5);
    EXPECT_FALSE(real.isPlaying());
    EXPECT_TRUE(game.isPlaying());
    EXPECT_NEAR(game.time(), 0.25, 1e-9);
    clock.RunSeconds(0.5);
    EXPECT_FALSE(game.isPlaying());

    world.time().timeScale = 0;  // a frozen game freezes its game-time sounds, not the others
    real.Play();
    game.Play();
    Frames(10);
    EXPECT_NEAR(real.time(), 10 * kFrame, 1e-9);
    EXPECT_EQ(game.time(), 0.0);
}

TEST_F(AudioFixture, GlobalPauseHoldsEverythingSilentUntilResumed) {
    AudioSource& source = Source("Doctor", music);
    source.Play();
    source.PlayOneShot(hit);
    Frames(6);
    const double position = source.time();

    audio.SetPaused(true);
    source.PlayOneShot(chime);  // starts paused along with the rest
    clock.RunSeconds(3.0);      // longer than any of the clips
    EXPECT_EQ(source.time(), position);
    // Unlike a source's own Pause, the global one leaves isPlaying true: the voices are held, not
    // paused by their source.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playingOneShots(), 2u);
    EXPECT_EQ(heard->Count(Kind::VoiceStopped), 0u);
    const auto paused = heard->audibleNow();
    ASSERT_EQ(paused.size(), 3u);
    for (const auto& voice : paused)
        EXPECT_EQ(voice.volume, 0.0f) << voice.clip;

    audio.SetPaused(false);
    EXPECT_FLOAT_EQ(heard->volumeNow("music"), 1.0f);
    EXPECT_FLOAT_EQ(heard->volumeNow("chime"), 1.0f);
    // The hit had played 0.1 s before the pause, so 9 frames remain. The chime started while
    // paused and has used up none of its half second, so it outlasts the hit.
    clock.RunSeconds(0.25 - 6 * kFrame);  // what was left of the hit
    EXPECT_EQ(Sounding(), (std::vector<std::string>{"music", "chime"}));
    EXPECT_NEAR(source.time(), 0.25, 1e-9);
}

TEST_F(AudioFixture, PausedSourceHoldsItsPositionAndIsNotPlaying) {
    AudioSource& source = Source("Doctor", music);
    source.Play();
    Frames(12);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_EQ(heard->volumeNow("music"), 0.0f);
    Frames(60);
    // One second passed while paused, but the position is still where the first 12 frames left it.
    EXPECT_NEAR(source.time(), 0.2, 1e-9);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    Frames(6);
    EXPECT_NEAR(source.time(), 0.3, 1e-9);
    source.Pause();
    source.Play();  // Play always starts over, paused or not
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

// Update starts the clip part way through a frame. Counting that whole frame as played would skip
// the first 1/60 s of the sound, so the position must still be 0 when the frame ends.
TEST_F(AudioFixture, AClipStartedDuringAFrameFirstAdvancesOnTheNext) {
    Object& object = world.CreateObject("Starter");
    AudioSource& source = object.AddComponent<AudioSource>(chime);
    object.AddComponent<PlaysInUpdate>();
    Frames(1);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    Frames(1);
    EXPECT_NEAR(source.time(), kFrame, 1e-12);
}

// Does without the fixture, which fetches the audio system while it is being built. That would put
// the system ahead of TapToPlay, and the order under test could not occur.
TEST(Audio, AClipStartedByAnEarlierInputHookIsNotAdvancedInTheSameFrame) {
    World world;
    TapToPlay& tap = world.Get<TapToPlay>();  // registered first, so it runs first
    Object& object = world.CreateObject("Button");
    AudioSource& source = object.AddComponent<AudioSource>(Clip("tap", 0.1));
    tap.source = &source;
    // The hook plays the clip in the Input phase, just before the audio system's turn in that
    // phase. The system must tell that this voice is new and leave it at 0 until the next step.
    world.Step(kFrame);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    world.Step(kFrame);
    EXPECT_NEAR(source.time(), kFrame, 1e-12);
}

TEST_F(AudioFixture, ClipChangesDisablingAndDestroyingSilenceTheSource) {
    AudioSource& source = Source("Doctor", music);
    source.Play();
    source.SetClip(music);  // the same clip changes nothing
    EXPECT_TRUE(source.isPlaying());
    source.SetClip(chime);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(heard->Events(Kind::VoiceStopped).back().reason, Reason::ClipChanged);

    source.Play();
    source.PlayOneShot(hit);
    source.SetEnabled(false);
    // Disabling stops the one-shot along with the main clip, unlike Stop, which lets one-shots
    // play out.
    EXPECT_TRUE(heard->audibleNow().empty());
    EXPECT_EQ(heard->Events(Kind::VoiceStopped).back().reason, Reason::Disabled);
    {
        LogCapture log;
        source.Play();
        source.PlayOneShot(hit);
        EXPECT_TRUE(log.Contains("Play refused, the source is not active and enabled", LogLevel::Warning));
        EXPECT_TRUE(log.Contains("PlayOneShot refused", LogLevel::Warning));
    }
    EXPECT_TRUE(heard->audibleNow().empty());

    source.SetEnabled(true);
    source.Play();
    source.PlayOneShot(hit);
    EXPECT_EQ(audio.sources().size(), 1u);
    world.Destroy(source.object());
    // The checks wait one frame, so they hold whether the object goes at once or at the end of the
    // frame.
    Frames(1);
    EXPECT_TRUE(heard->audibleNow().empty());
    EXPECT_TRUE(audio.sources().empty());
    EXPECT_TRUE(audio.voices().empty());

    LogCapture log;
    AudioSource& empty = Source("Empty");
    empty.Play();
    EXPECT_TRUE(log.Contains("'Empty': Play refused, no clip", LogLevel::Warning));
    // A null clip gives 0, the value that also stands for a refused one-shot, so real voice ids
    // are never 0.
    EXPECT_EQ(empty.PlayOneShot(nullptr), 0u);
}

TEST_F(AudioFixture, PlayOnAwakePlaysEachTimeTheSourceComesBack) {
    Object& object = world.CreateObject("Jukebox");
    AudioSource& source = object.AddComponent<AudioSource>(music, true);
    // No frame has run yet: with the flag passed in, the source starts as it is added to an active
    // object.
    EXPECT_TRUE(source.isPlaying());
    Frames(30);
    object.SetActive(false);
    EXPECT_TRUE(heard->audibleNow().empty());
    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    // Coming back is a fresh start. The half second played before the object was switched off is
    // not resumed.
    EXPECT_EQ(source.time(), 0.0);

    // Inside a template the setter comes before the wake-up.
    bool playing = false;
    // Inside the callback the new object is not awake yet, so setting the flag there still counts.
    // Nothing plays until Instantiate wakes the object, and then the chime is heard at full
    // volume.
    world.Instantiate([&](World& w, Object*) -> Object& {
        Object& built = w.CreateObject("Built");
        auto& builtSource = built.AddComponent<AudioSource>(chime);
        builtSource.SetPlayOnAwake(true);
        playing = builtSource.isPlaying();
        return built;
    });
    EXPECT_FALSE(playing);
    EXPECT_FLOAT_EQ(heard->volumeNow("chime"), 1.0f);
}

TEST_F(AudioFixture, VoiceCapRefusesRunawayOneShots) {
    AudioSource& source = Source("Spammer");
    audio.SetMaxVoices(2);
    LogCapture log;
    EXPECT_NE(source.PlayOneShot(hit), 0u);
    EXPECT_NE(source.PlayOneShot(hit), 0u);
    // The third is refused, not swapped for an older voice: it returns 0, and the recording sees
    // two starts and no third.
    EXPECT_EQ(source.PlayOneShot(hit), 0u);
    EXPECT_TRUE(log.Contains("already 2 voices playing", LogLevel::Warning));
    EXPECT_EQ(heard->Count(Kind::VoiceStarted), 2u);
    clock.RunSeconds(0.25);
    EXPECT_NE(source.PlayOneShot(hit), 0u);  // room again once they ended
}

TEST_F(AudioFixture, ANewBackendCatchesUpAndTheOldOneGoesQuiet) {
    AudioSource& source = Source("Doctor", music);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(chime);
    audio.SetMasterVolume(0.8f);
    Frames(12);
    // Two separate holds are set here, one on the source and one on the whole system, and the new
    // backend has to learn of both.
    source.Pause();
    audio.SetPaused(true);

    auto late = std::make_shared<RecordingAudioBackend>();
    audio.SetBackend(late);
    // The old backend is told that its voices stopped, with the reason Shutdown, so it is not left
    // playing what the new one takes over.
    EXPECT_TRUE(heard->audibleNow().empty());
    EXPECT_EQ(heard->Events(Kind::VoiceStopped).back().reason, Reason::Shutdown);

    const auto starts = late->Events(Kind::VoiceStarted);
    ASSERT_EQ(starts.size(), 2u);
    // The start sent to the new backend carries the position reached, 12 frames or 0.2 s, so the
    // sound carries on instead of beginning again.
    EXPECT_NEAR(starts[0].position, 0.2, 1e-9);
    // The source's volume alone; the master's 0.8 is not folded in. It shows later, when the
    // volumes come to 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.5f);
    EXPECT_NEAR(starts[1].position, 0.2, 1e-9);
    EXPECT_EQ(late->volumeNow("chime"), 0.0f);  // everything is paused
    audio.SetPaused(false);
    EXPECT_EQ(late->volumeNow("music"), 0.0f);  // the source itself still is
    EXPECT_FLOAT_EQ(late->volumeNow("chime"), 0.4f);
    source.UnPause();
    EXPECT_FLOAT_EQ(late->volumeNow("music"), 0.4f);
}

TEST_F(AudioFixture, ReplacedAudioSystemDetachesItsSources) {
    AudioSource& source = Source("Doctor", music);
    source.Play();
    // From here on the fixture's audio refers to the system that was replaced, so the rest of the
    // test uses just the source and the recording.
    world.Emplace<AudioSystem>(world);  // the old one goes, telling its backend
    EXPECT_TRUE(heard->audibleNow().empty());
    EXPECT_FALSE(source.isPlaying());
    LogCapture log;
    source.Play();
    // The source does not move over to the new system by itself. Play on a detached source is
    // refused with a log entry.
    EXPECT_TRUE(log.Contains("Play refused"));
}

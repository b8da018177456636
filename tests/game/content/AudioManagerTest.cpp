/*
 * Tests the audio manager inside a small world whose backend records what would be heard. The
 * fixture registers the generated sounds, adds the manager with its beat tracks and runs one
 * frame; tests that need the effect or menu music tables then run Preload to the end. Results are
 * read on two levels: the state of the sources themselves, and what the backend reports as audible
 * after a frame. Fades advance with game time, so a test has to step the world before it reads a
 * volume.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "content/AudioManager.h"
#include "engine/platform/Log.h"
#include "scene/GameContent.h"
#include "scene/art/BeatComposer.h"
#include "scene/art/SoundLibrary.h"
#include "tests/game/content/ContentFixture.h"

using Enums::SFX;

namespace {

class AudioManagerTest : public ContentFixture {
  protected:
    // The game manager and the sounds are in place before the audio manager exists, so it finds
    // them from its first frame on. The closing frame lets the components start before a test
    // touches them.
    AudioManagerTest() {
        PlaceGame();
        SoundLibrary::RegisterAll(resources());
        BeatComposer::Register(resources(), BeatComposer::Songs().front());
        engine::Object& object = world->CreateObject("AudioManager");
        manager = &object.AddComponent<AudioManager>();
        GameContent::AddBeatTracks(*manager);
        Frames(1);
    }

    // Gives up after RunUntilDone's limit of 600 frames, and the assertion then reports a routine
    // that never ended. A failed assertion leaves only this helper, not the test that called it.
    void Preload() {
        auto handle = manager->StartRoutine(manager->Preload());
        RunUntilDone(handle);
        ASSERT_FALSE(world->routines().IsRunning(handle));
    }

    // The stage's part: every track playing its layer from the start, at volume 0.
    void StartStageMusic() {
        for (int i = 0; i < 3; ++i) {
            engine::AudioSource& track = *manager->audioSource[size_t(i)];
            track.SetClip(
                resources().Load<engine::AudioClip>(std::string("Audio/BGM/Beat1_") + (i == 0   ? "Drums"
                                                                                       : i == 1 ? "Bass"
                                                                                                : "Lead")));
            track.Play();
            track.SetVolume(0.0f);
        }
    }
    // The volume set on each source, which a mute does not change. What is really heard comes from
    // the backend's volumeNow.
    std::array<float, 3> Volumes() const {
        return {manager->audioSource[0]->volume(), manager->audioSource[1]->volume(),
                manager->audioSource[2]->volume()};
    }
    // Converts to whole frames at 60 a second, rounded to the nearest: 0.3 gives 18 frames, 1.5
    // gives 90, and 0 runs none.
    void Seconds(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }
    // Leaves out loops and anything at volume 0, and keeps the backend's order, which the overlap
    // test relies on.
    std::vector<std::string> OneShotsHeard() const {
        std::vector<std::string> names;
        for (const auto& heard : audio->audibleNow())
            if (heard.oneShot && heard.volume > 0) names.push_back(heard.clip);
        return names;
    }

    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, PreloadFillsTheEffectTableInEnumOrderAndTheMusicTable) {
    Preload();
    ASSERT_EQ(manager->SFXClip.size(), 13u);
    const std::vector<std::string> expected{"Accept",  "Decline",  "Win",        "Lose",     "Buy",
                                            "Slap",    "Star_001", "Star_002",   "Star_003", "Swipe",
                                            "Fillbar", "Spray",    "UnlockVirus"};
    // The position in the table is the effect's enum value, so a clip in the wrong row would play
    // for the wrong effect.
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NE(manager->SFXClip[i], nullptr) << expected[i];
        EXPECT_EQ(manager->SFXClip[i]->name(), expected[i]);
    }
    ASSERT_EQ(manager->BGMClip.size(), 1u);
    ASSERT_NE(manager->BGMClip[0], nullptr);
    EXPECT_EQ(manager->BGMClip[0]->name(), "BGM");
    ASSERT_TRUE(manager->audioSourceSFX);
    EXPECT_FLOAT_EQ(manager->audioSourceSFX->volume(), 0.75f);
    EXPECT_TRUE(manager->audioSourceBGM);
}

TEST_F(AudioManagerTest, PreloadLoadsOneClipAtATimeAndLeavesAMissingOneEmpty) {
    // Taken out after the fixture registered it, so the loader still asks for 13 effects and one
    // music track: the 14 in the count below.
    resources().Unregister("Audio/SFX/Slap");
    engine::LogCapture log;
    const uint64_t start = fixedSteps();
    Preload();
    // One step to set up, then at least the step after each clip's delivery, one clip after another.
    EXPECT_GE(fixedSteps() - start, 1u + 14u);
    // The missing clip keeps its row as a null, so the clips after it do not move up into another
    // effect's place.
    EXPECT_EQ(manager->SFXClip[size_t(SFX::SLAP)], nullptr);
    EXPECT_NE(manager->SFXClip[size_t(SFX::BUY)], nullptr);
    EXPECT_FALSE(log.Contains("Slap")) << "the audio manager's own loader stays silent";
}

TEST_F(AudioManagerTest, ItsLoaderCallsBackInTheStepCompletionIsSeen) {
    engine::ClipPtr got;
    int calls = 0;
    manager->StartRoutine(AudioManager::LoadAudio("Audio/SFX/Win", [&](engine::ClipPtr clip) {
        got = clip;
        ++calls;
    }));
    // In memory, so completion is seen at the first check, inside the start.
    EXPECT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "Win");

    // Not in memory: the disk is asked first, and the answer, none, is handed over without a word.
    engine::LogCapture log;
    calls = 0;
    // The earlier clip is still held in the result, so finding null afterwards proves that the
    // callback really delivered it.
    manager->StartRoutine(AudioManager::LoadAudio("Audio/SFX/Nothing", [&](engine::ClipPtr clip) {
        got = clip;
        ++calls;
    }));
    // Each of these frames first waits for pending disk reads, so the answer does not depend on
    // how fast the disk is.
    FixedFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AudioManagerTest, PlaySFXOfVaccinePlaysSpray) {
    Preload();
    // The effect and its clip have different names: this value's row holds "Spray", as the table
    // test above shows.
    manager->PlaySFX(SFX::VACCINE);
    Frames(1);
    EXPECT_EQ(OneShotsHeard(), std::vector<std::string>{"Spray"});
}

TEST_F(AudioManagerTest, EffectsOverlapInsteadOfCuttingEachOther) {
    Preload();
    manager->PlaySFX(SFX::WIN);
    Frames(2);
    manager->PlaySFX(SFX::STAR_1);
    Frames(1);
    // "Win" began three frames earlier and is still sounding, so the second effect was added to it
    // and did not replace it.
    EXPECT_EQ(OneShotsHeard(), (std::vector<std::string>{"Win", "Star_001"}));
}

TEST_F(AudioManagerTest, WithSoundOffNoEffectPlaysWhateverTheSourceMuteSays) {
    Preload();
    game->Sound(false);
    for (bool mute : {false, true}) {
        manager->audioSourceSFX->SetMute(mute);
        // Covers each of the 13 rows of the effect table.
        for (int value = 0; value < 13; ++value)
            manager->PlaySFX(SFX(value));
        Frames(1);
        EXPECT_TRUE(audio->audibleNow().empty()) << "mute " << mute;
        // A muted source would be inaudible anyway. Counting its one-shots shows that none was
        // even started.
        EXPECT_EQ(manager->audioSourceSFX->playingOneShots(), 0u);
    }
}

TEST_F(AudioManagerTest, PlaySFXBeforePreloadOrWithNoRowDoesNothing) {
    // The table has not been loaded yet at this point, and the later call has a loaded table but
    // no row in it. Neither may crash or sound.
    manager->PlaySFX(SFX::ACCEPT);
    Preload();
    manager->PlaySFX(SFX::DEFAULT);
    Frames(1);
    EXPECT_TRUE(audio->audibleNow().empty());
}

TEST_F(AudioManagerTest, MuteSoundSilencesEffectsAndSavesTheOpposite) {
    Preload();
    // The argument says whether to mute while the saved setting says whether sound is on, so true
    // here is stored as false.
    manager->MuteSound(true);
    EXPECT_TRUE(manager->audioSourceSFX->mute());
    EXPECT_FALSE(game->Sound());
    manager->MuteSound(false);
    EXPECT_FALSE(manager->audioSourceSFX->mute());
    EXPECT_TRUE(game->Sound());
}

TEST_F(AudioManagerTest, MuteBGMSavesMusicOnAndMutesTheBeatsWhenOff) {
    // Despite the name, the argument means music on, the reverse of MuteSound: false mutes the
    // beat tracks and true lets them sound. No preload is needed, since the tracks come from the
    // fixture.
    manager->MuteBGM(false);
    EXPECT_FALSE(game->BGM());
    for (const auto& track : manager->audioSource)
        EXPECT_TRUE(track->mute());
    manager->MuteBGM(true);
    EXPECT_TRUE(game->BGM());
    for (const auto& track : manager->audioSource)
        EXPECT_FALSE(track->mute());
}

// Each case starts from the stage's music at volume 0 (or, where `startFull`, with every track already
// at full volume), runs its calls with the given pause after each, and reads the volumes once every
// fade has had time to end.
struct BeatCase {
    const char* what;
    bool startFull;
    // Each call is paired with the seconds to run after it. A pause shorter than a fade lets the
    // next call arrive while that fade is still running.
    std::vector<std::pair<std::function<void(AudioManager&)>, double>> steps;
    // Indexed by track: drums, bass, lead.
    std::array<float, 3> volumes;
};

TEST_F(AudioManagerTest, BeatVolumeCases) {
    // Taken together, the cases pin down BeatVolume. The first argument is how many tracks to
    // fade, counted from track 0 and capped at the three there are; the rest are left alone. The
    // second only picks the direction: 1 fades in to full, while 0 and 0.5 both fade out to
    // silence.
    const std::vector<BeatCase> cases{
        {"0 stars fades nothing", true, {{[](AudioManager& a) { a.BeatVolume(0, 0); }, 0}}, {1, 1, 1}},
        {"one star brings in the first layer only",
         false,
         {{[](AudioManager& a) { a.BeatVolume(1, 1); }, 0}},
         {1, 0, 0}},
        {"(2, 1) after (3, 1) leaves track 2 at full volume",
         false,
         {{[](AudioManager& a) { a.BeatVolume(3, 1); }, 0.3},
          {[](AudioManager& a) { a.BeatVolume(2, 1); }, 0}},
         {1, 1, 1}},
        {"(1, 0.5) fades track 0 out, not to half",
         true,
         {{[](AudioManager& a) { a.BeatVolume(1, 0.5f); }, 0}},
         {0, 1, 1}},
        {"(5, 1) with three tracks fades all three and stops there",
         false,
         {{[](AudioManager& a) { a.BeatVolume(5, 1); }, 0}},
         {1, 1, 1}},
        {"tracks above the count are not faded down",
         true,
         {{[](AudioManager& a) { a.BeatVolume(1, 1); }, 0}},
         {1, 1, 1}},
        {"a new fade on a track replaces the running one",
         false,
         {{[](AudioManager& a) { a.BeatVolume(3, 1); }, 0.5},
          {[](AudioManager& a) { a.BeatVolume(2, 0); }, 0}},
         {0, 0, 1}},
        {"leaving a stage: (0, 0), (1, 0), (2, 0) fade only the first two",
         true,
         {{[](AudioManager& a) {
               // Three calls with no frame between them. The largest count is 2, so track 2 is
               // never addressed and stays at 1.
               a.BeatVolume(0, 0);
               a.BeatVolume(1, 0);
               a.BeatVolume(2, 0);
           },
           0}},
         {0, 0, 1}},
        {"BeatVolumeSilence fades all three out",
         true,
         {{[](AudioManager& a) { a.BeatVolumeSilence(); }, 0}},
         {0, 0, 0}},
        {"BeatVolumeOn fades all three in",
         false,
         {{[](AudioManager& a) { a.BeatVolumeOn(); }, 0}},
         {1, 1, 1}},
    };
    for (const BeatCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one manager, so each begins by restarting the tracks at volume 0,
        // whatever the previous case left.
        StartStageMusic();
        if (c.startFull)
            for (const auto& track : manager->audioSource)
                track->SetVolume(1.0f);
        for (const auto& [call, pause] : c.steps) {
            call(*manager);
            Seconds(pause);
        }
        // Longer than the one-second fade, so even a fade begun by the last call has ended before
        // the volumes are read.
        Seconds(1.5);
        const std::array<float, 3> got = Volumes();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], c.volumes[i], 1e-4) << "track " << i;
    }
}

TEST_F(AudioManagerTest, AFadeIsLinearOverOneSecondOfGameTime) {
    StartStageMusic();
    manager->BeatVolume(1, 1);
    Seconds(0.5);
    // Thirty frames into a fade of sixty. The tolerance of 0.05 is worth three frames, which
    // leaves room for the step in which the fade begins.
    EXPECT_NEAR(manager->audioSource[0]->volume(), 0.5f, 0.05f);
    // Brings the total to 66 frames, just past the end, where the volume must be exactly 1 and not
    // merely close.
    Seconds(0.6);
    EXPECT_FLOAT_EQ(manager->audioSource[0]->volume(), 1.0f);
}

TEST_F(AudioManagerTest, MutedBeatsRiseUnheardUntilUnmuted) {
    StartStageMusic();
    // False mutes and true unmutes, the same sense as MuteBGM.
    manager->BeatVolumeMute(false);
    manager->BeatVolume(3, 1);
    Seconds(1.5);
    // The fades ran to the end in spite of the mute, so the tracks are already at full volume when
    // they are unmuted.
    EXPECT_EQ(Volumes(), (std::array<float, 3>{1, 1, 1}));
    for (const char* layer : {"Beat1_Drums", "Beat1_Bass", "Beat1_Lead"})
        EXPECT_EQ(audio->volumeNow(layer), 0.0f) << layer;

    manager->BeatVolumeMute(true);
    Frames(1);
    for (const char* layer : {"Beat1_Drums", "Beat1_Bass", "Beat1_Lead"})
        EXPECT_GT(audio->volumeNow(layer), 0.0f) << layer;
}

TEST_F(AudioManagerTest, OnlyTheLastFadeRoutineIsRemembered) {
    StartStageMusic();
    manager->BeatVolume(3, 1);
    // Copied before the second call, which overwrites the field; without the copy the old routine
    // could no longer be asked about.
    const engine::RoutineHandle last = manager->BeatVolumeFunction;
    EXPECT_TRUE(world->routines().IsRunning(last));
    manager->BeatVolume(3, 1);
    EXPECT_FALSE(world->routines().IsRunning(last)) << "a new BeatVolume stops the remembered routine";
    EXPECT_NE(manager->BeatVolumeFunction, last);
}

TEST_F(AudioManagerTest, PlayBGMLoopsTheMenuMusic) {
    Preload();
    // Row 0 of the music table, which stays unfilled until the preload has run.
    manager->PlayBGM(0);
    Frames(1);
    EXPECT_TRUE(manager->audioSourceBGM->loop());
    EXPECT_GT(audio->volumeNow("BGM"), 0.0f);
}

}  // namespace

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/SingletonComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Ref.h"

// The game's sound, in two voices: short effects played as overlapping one-shots from one source,
// gated by the saved Sound setting, and the stage's three layered beat tracks, whose audible count
// follows the star count and which the BGM setting and advertisements mute.
class AudioManager : public SingletonComponent<AudioManager> {
  public:
    using ClipCallback = std::function<void(engine::ClipPtr clip)>;

    static constexpr float kEffectVolume = 0.75f;
    static constexpr double kBeatFade = 1.0;

    // The beat tracks 0, 1 and 2, placed with the scene; each stage puts its own clips on them.
    std::vector<engine::Ref<engine::AudioSource>> audioSource;
    // Filled by Preload: the effect table indexed by SFX value, and the music table.
    std::vector<engine::ClipPtr> SFXClip;
    std::vector<engine::ClipPtr> BGMClip;
    engine::Ref<engine::AudioSource> audioSourceSFX;
    engine::Ref<engine::AudioSource> audioSourceBGM;
    // The last fade routine started.
    engine::RoutineHandle BeatVolumeFunction;

    // The clip names of the effect table, in SFX order.
    static const std::vector<std::string>& SFXNames();

    // Start-up: makes the two sources, then loads the effects one at a time and the music.
    engine::Routine Preload();
    // Like the preloader's audio load, but delivers in the step completion is seen and stays silent
    // about a missing clip (the callback gets none).
    static engine::Routine LoadAudio(std::string path, ClipCallback act);

    void PlaySFX(Enums::SFX sfx);
    void PlayBGM(int bgm);
    // True silences effects and saves Sound off.
    void MuteSound(bool sound);
    // True means music on: saves BGM and unmutes the beats.
    void MuteBGM(bool sound);
    // False mutes every beat track (also while an advertisement plays), true unmutes them.
    void BeatVolumeMute(bool active);
    // Fades the first `totalBeat` tracks (at most as many as there are) towards 1 when `volume` is
    // exactly 1, towards 0 otherwise.
    void BeatVolume(int totalBeat, float volume);
    void BeatVolumeSilence();
    void BeatVolumeOn();
    // One track's fade.
    engine::Routine _BeatVolume(engine::Ref<engine::AudioSource> track, float volume);
};

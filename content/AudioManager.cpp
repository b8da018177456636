/*
 * Loads the game's clips into two tables and plays them, and fades the scene's layered beat tracks
 * in and out. Preload has to run first: it creates the effect and music sources and fills the
 * tables, and until then PlaySFX and PlayBGM return without a sound. The beat tracks are separate
 * sources, muted through BeatVolumeMute and faded by tweens, so muting leaves their volume as it
 * is.
 */
#include "content/AudioManager.h"

#include <memory>

#include "core/Const.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

// A name's position is its index in SFXClip, so Const::TOTAL_SFX must be at least the length of
// this list.
const std::vector<std::string>& AudioManager::SFXNames() {
    static const std::vector<std::string> names{"Accept",  "Decline",  "Win",        "Lose",     "Buy",
                                                "Slap",    "Star_001", "Star_002",   "Star_003", "Swipe",
                                                "Fillbar", "Spray",    "UnlockVirus"};
    return names;
}

engine::Routine AudioManager::Preload() {
    audioSourceSFX = &object().AddComponent<engine::AudioSource>();
    audioSourceBGM = &object().AddComponent<engine::AudioSource>();
    // Full size from the start, so the callbacks can assign by index; a slot stays null until its
    // clip arrives.
    SFXClip.assign(size_t(Const::TOTAL_SFX), nullptr);
    BGMClip.assign(size_t(Const::TOTAL_BGM), nullptr);
    audioSourceSFX->SetVolume(kEffectVolume);
    co_await engine::WaitForFixedUpdate();

    // One clip at a time, in table order.
    const std::vector<std::string>& names = SFXNames();
    for (size_t i = 0; i < names.size(); ++i)
        co_await LoadAudio(Const::SFX_PATH + names[i],
                           [this, i](engine::ClipPtr clip) { SFXClip[i] = clip; });
    co_await LoadAudio(std::string(Const::BGM_PATH) + "BGM",
                       [this](engine::ClipPtr clip) { BGMClip[0] = clip; });
}

// The path and callback are taken by value because the coroutine outlives the caller's arguments.
engine::Routine AudioManager::LoadAudio(std::string path, ClipCallback act) {
    auto request = engine::World::Current().Get<engine::Resources>().LoadAsync<engine::AudioClip>(path);
    while (!request->isDone())
        co_await engine::WaitForFixedUpdate();
    act(request->asset());
    // Even a request that was done at once costs this one step.
    co_await engine::WaitForFixedUpdate();
}

void AudioManager::PlaySFX(Enums::SFX sfx) {
    GameManager* game = GameManager::Instance();
    if (!game || !game->Sound()) return;
    engine::AudioSource* source = audioSourceSFX.get();
    const auto index = static_cast<size_t>(sfx);
    // Before Preload, or for a value with no row (DEFAULT), there is nothing to play.
    if (!source || index >= SFXClip.size()) return;
    const engine::ClipPtr& clip = SFXClip[index];
    if (!clip) return;
    source->SetClip(clip);
    source->PlayOneShot(clip);
}

void AudioManager::PlayBGM(int bgm) {
    engine::AudioSource* source = audioSourceBGM.get();
    if (!source || BGMClip.empty() || bgm < 0 || size_t(bgm) >= BGMClip.size()) return;
    source->SetLoop(true);
    source->SetClip(BGMClip[size_t(bgm)]);
    if (source->clip()) source->Play();
}

// The flag means muted here, the reverse of the saved setting, hence the negation.
void AudioManager::MuteSound(bool sound) {
    if (engine::AudioSource* source = audioSourceSFX.get()) source->SetMute(sound);
    if (GameManager* game = GameManager::Instance()) game->Sound(!sound);
}

void AudioManager::MuteBGM(bool sound) {
    if (GameManager* game = GameManager::Instance()) game->BGM(sound);
    BeatVolumeMute(sound);
}

void AudioManager::BeatVolumeMute(bool active) {
    for (const auto& track : audioSource)
        if (engine::AudioSource* source = track.get()) source->SetMute(!active);
}

// With three tracks, a totalBeat of 2 fades tracks 0 and 1 and leaves track 2 alone.
void AudioManager::BeatVolume(int totalBeat, float volume) {
    if (BeatVolumeFunction) StopRoutine(BeatVolumeFunction);
    for (int i = 0; i < int(audioSource.size()) && i != totalBeat; ++i)
        BeatVolumeFunction = StartRoutine(_BeatVolume(audioSource[size_t(i)], volume));
}

// The calls overlap, so track 0 is faded by all three; _BeatVolume drops the older fade each time.
void AudioManager::BeatVolumeSilence() {
    BeatVolume(1, 0);
    BeatVolume(2, 0);
    BeatVolume(3, 0);
}

void AudioManager::BeatVolumeOn() {
    BeatVolume(1, 1);
    BeatVolume(2, 1);
    BeatVolume(3, 1);
}

engine::Routine AudioManager::_BeatVolume(engine::Ref<engine::AudioSource> track, float volume) {
    engine::AudioSource* source = track.get();
    if (!source) co_return;
    auto& tweens = world().Get<engine::TweenEngine>();
    // Only volume fades run on a track, so this is what replaces an older fade of the same track.
    tweens.KillTweens(*source);
    // The layers are either in or out; anything but full volume fades the track out.
    const float target = volume == 1.0f ? 1.0f : 0.0f;
    // The fade starts from the current volume, so reversing one midway makes no jump. Both
    // callbacks check the reference again, since the track may be gone before the fade ends.
    tweens
        .To([track] { return track ? track->volume() : 0.0f; },
            [track](float value) {
                if (engine::AudioSource* s = track.get()) s->SetVolume(value);
            },
            target, kBeatFade, *source)
        .SetEase(engine::Ease::Linear);
    // The routine ends after this step, while the tween runs on for kBeatFade.
    co_await engine::WaitForFixedUpdate();
}

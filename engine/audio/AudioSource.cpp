/*
 * Forwards a scene component's playback requests to the AudioSystem, which owns the voices and
 * tracks their progress. Awake must run first: it fetches the system and an id, and until then
 * setters only store values and playing is refused. The source remembers its main voice by id
 * alone, so the id can outlive a voice that finished; the system ignores ids it no longer knows.
 */
#include "engine/audio/AudioSource.h"

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Volume.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace engine {

AudioSource::AudioSource(ClipPtr clip, bool playOnAwake)
    : clip_(std::move(clip)), playOnAwake_(playOnAwake) {}

void AudioSource::SetClip(ClipPtr clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    // The voice holds its own reference to the old clip, so replacing clip_ before this call is
    // harmless.
    if (system_ && mainVoice_) system_->StopVoice(mainVoice_, AudioEvent::StopReason::ClipChanged);
    mainVoice_ = 0;
}

void AudioSource::SetVolume(float volume) {
    volume = ClampVolume(volume);
    if (volume == volume_) return;
    volume_ = volume;
    if (system_) system_->SourceVolumeChanged(*this);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    loop_ = loop;
    if (system_ && mainVoice_) system_->SetVoiceLoop(mainVoice_, loop);
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (system_) system_->SourceMuteChanged(*this);
}

void AudioSource::Play() {
    if (!CanPlay("Play", clip_)) return;
    // Stopping first frees a slot before StartVoice checks the voice limit. If the old voice
    // already finished, its id matches nothing and no stop event is sent.
    if (mainVoice_) system_->StopVoice(mainVoice_, AudioEvent::StopReason::Restarted);
    mainVoice_ = system_->StartVoice(*this, clip_, 1.0f, false);
}

void AudioSource::Stop() {
    if (system_ && mainVoice_) system_->StopVoice(mainVoice_, AudioEvent::StopReason::Stopped);
    mainVoice_ = 0;
}

void AudioSource::Pause() {
    if (system_ && mainVoice_) system_->SetVoicePaused(mainVoice_, true);
}

void AudioSource::UnPause() {
    if (system_ && mainVoice_) system_->SetVoicePaused(mainVoice_, false);
}

bool AudioSource::isPlaying() const {
    // A finished voice is gone from the system, so a stale id gives null here and counts as not
    // playing.
    const AudioSystem::Voice* voice = system_ ? system_->FindVoice(mainVoice_) : nullptr;
    return voice && !voice->paused;
}

bool AudioSource::isPaused() const {
    const AudioSystem::Voice* voice = system_ ? system_->FindVoice(mainVoice_) : nullptr;
    return voice && voice->paused;
}

double AudioSource::time() const {
    const AudioSystem::Voice* voice = system_ ? system_->FindVoice(mainVoice_) : nullptr;
    return voice ? voice->position : 0.0;
}

VoiceId AudioSource::PlayOneShot(ClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot", clip)) return 0;
    // One-shot ids are not kept by the source; the caller gets the only copy, and 0 if the voice
    // limit refuses it.
    return system_->StartVoice(*this, std::move(clip), ClampVolume(volumeScale), true);
}

std::size_t AudioSource::playingOneShots() const {
    if (!system_) return 0;
    std::size_t count = 0;
    for (const AudioSystem::Voice& voice : system_->voices())
        if (voice.source == id_ && voice.oneShot) ++count;
    return count;
}

void AudioSource::Awake() {
    system_ = &world().Get<AudioSystem>();
    id_ = system_->Register(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    // Goes by source id rather than voice id, so the one-shots end along with the main clip.
    if (system_) system_->StopSource(id_, AudioEvent::StopReason::Disabled);
    mainVoice_ = 0;
}

void AudioSource::OnDestroy() {
    if (system_) system_->Unregister(*this);
    // Clearing system_ turns later calls into no-ops or refusals. The system's destructor calls
    // this as well, so sources that outlive it hold no dangling pointer.
    Detach();
}

bool AudioSource::CanPlay(std::string_view what, const ClipPtr& clip) const {
    std::string refusal;
    if (!system_ || !isActiveAndEnabled())
        refusal = "the source is not active and enabled";
    else if (!clip)
        refusal = "no clip";
    if (refusal.empty()) return true;
    Log::Warning("AudioSource '" + object().Path() + "': " + std::string(what) + " refused, " + refusal);
    return false;
}

void AudioSource::Detach() {
    system_ = nullptr;
    mainVoice_ = 0;
}

}  // namespace engine

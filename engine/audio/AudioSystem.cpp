/*
 * Keeps the list of sounding voices and reports each change to an optional backend as a stamped
 * event. Sources register to get an id, then start, stop and alter voices through it; once a
 * frame, in the Input phase, Advance moves positions on and retires voices that reach their end.
 * The list is kept whether or not a backend is attached, so playback state does not depend on one,
 * and a new backend can be brought up to date from it.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Volume.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {
// Accumulated frame deltas land a hair short of a clip's length; that still counts as its end.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() {
    for (const Voice& voice : voices_)
        Send(StopEvent(voice, AudioEvent::StopReason::Shutdown));
    voices_.clear();
    // Sources may outlive the system, so each drops its pointer here and will not call Unregister
    // on a dead object.
    for (AudioSource* source : sources_)
        source->Detach();
}

void AudioSystem::SetBackend(std::shared_ptr<AudioBackend> backend) {
    if (backend == backend_) return;
    // The old backend is told its voices ended, but voices_ is left alone: playback carries on and
    // is handed to the new backend below.
    if (backend_)
        for (const Voice& voice : voices_)
            backend_->Submit(StopEvent(voice, AudioEvent::StopReason::Shutdown));
    backend_ = std::move(backend);
    if (!backend_) return;
    // Global state goes first, so the replayed voices start under the right master volume and
    // pause state. Each start event carries the voice's current position.
    AudioEvent master = Stamp(AudioEvent::Kind::MasterVolume);
    master.volume = masterVolume_;
    backend_->Submit(master);
    if (silenced()) backend_->Submit(Stamp(AudioEvent::Kind::Paused));
    for (const Voice& voice : voices_) {
        backend_->Submit(StartEvent(voice));
        if (!voice.paused) continue;
        AudioEvent pause = Stamp(AudioEvent::Kind::VoicePaused);
        pause.voice = voice.id;
        pause.source = voice.source;
        backend_->Submit(pause);
    }
}

void AudioSystem::SetPaused(bool paused) {
    SetPause(paused_, paused);
}

void AudioSystem::OnApplicationPause(bool paused) {
    SetPause(applicationPaused_, paused);
}

void AudioSystem::SetPause(bool& flag, bool paused) {
    // The flag is a reference to one of two pause members, so silenced() is read before and after
    // the write. An event goes out only when the combined result changes, not on each flag change.
    const bool wasSilenced = silenced();
    flag = paused;
    if (silenced() != wasSilenced)
        Send(Stamp(silenced() ? AudioEvent::Kind::Paused : AudioEvent::Kind::Resumed));
}

void AudioSystem::SetMasterVolume(float volume) {
    volume = ClampVolume(volume);
    if (volume == masterVolume_) return;
    masterVolume_ = volume;
    AudioEvent event = Stamp(AudioEvent::Kind::MasterVolume);
    event.volume = volume;
    Send(event);
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
    if (id == 0) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // The pointer aims into voices_, so it holds only until a voice is started or removed.
    return it == voices_.end() ? nullptr : &*it;
}

void AudioSystem::OnPhase(FramePhase phase) {
    // First thing in the frame, so everything that asks about sounds this frame sees them up to date.
    if (phase == FramePhase::Input) Advance();
}

void AudioSystem::Advance() {
    if (silenced()) return;
    const Time& time = world_.time();
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& voice = voices_[i];
        // A voice started in this same frame is not charged the frame's delta, so it stays at its
        // starting position until the next one.
        if (voice.paused || voice.startFrame == time.frameCount) {
            ++i;
            continue;
        }
        voice.position += voice.gameClock ? time.deltaTime : time.unscaledDeltaTime;
        const double length = voice.clip->length();
        // Ten steps of 0.1 add up to 0.9999999999999999; without the margin a one-second clip
        // would last an extra frame.
        if (voice.position + kEndEpsilon < length) {
            ++i;
            continue;
        }
        // A long frame may pass the end several times, so the remainder is kept: 5.5 seconds into
        // a 2-second loop becomes 1.5. An empty clip fails the length test and finishes even when
        // looping, as fmod by zero gives NaN.
        if (voice.loop && length > 0) {
            voice.position = std::fmod(voice.position, length);
            // A position accepted as the end by the margin alone survives fmod unchanged, so it is
            // wrapped to 0 by hand.
            if (voice.position + kEndEpsilon >= length) voice.position = 0;
            ++i;
            continue;
        }
        // The event is built before erase, which invalidates the voice reference. The index stays
        // put because the next voice moves into this slot.
        const AudioEvent finished = StopEvent(voice, AudioEvent::StopReason::Finished);
        voices_.erase(voices_.begin() + std::ptrdiff_t(i));
        Send(finished);
    }
}

AudioSourceId AudioSystem::Register(AudioSource& source) {
    sources_.push_back(&source);
    return nextSource_++;
}

void AudioSystem::Unregister(AudioSource& source) {
    StopSource(source.id(), AudioEvent::StopReason::Disabled);
    std::erase(sources_, &source);
}

VoiceId AudioSystem::StartVoice(const AudioSource& source, ClipPtr clip, float volumeScale, bool oneShot) {
    // Paused voices and one-shots count towards the limit too. The 0 returned means no voice,
    // which is what the source then stores or passes on.
    if (voices_.size() >= maxVoices_) {
        Log::Warning("AudioSource '" + source.object().Path() + "': '" + clip->name() +
                     "' refused, already " + std::to_string(voices_.size()) + " voices playing");
        return 0;
    }
    Voice voice;
    voice.id = nextVoice_++;
    voice.source = source.id();
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.startFrame = world_.time().frameCount;
    // Loop and clock are copied from the source at the start. SetVoiceLoop can change the loop
    // later, but a change of clock waits for the next voice.
    voice.loop = !oneShot && source.loop();
    voice.oneShot = oneShot;
    voice.gameClock = source.useGameTime();
    voices_.push_back(voice);
    Send(StartEvent(voice));
    return voice.id;
}

void AudioSystem::StopVoice(VoiceId id, AudioEvent::StopReason reason) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    const AudioEvent stopped = StopEvent(*it, reason);
    voices_.erase(it);
    Send(stopped);
}

void AudioSystem::StopSource(AudioSourceId source, AudioEvent::StopReason reason) {
    // StopVoice erases from voices_, so the ids are gathered first rather than stopping voices
    // while iterating over the list.
    std::vector<VoiceId> ids;
    for (const Voice& voice : voices_)
        if (voice.source == source) ids.push_back(voice.id);
    for (VoiceId id : ids)
        StopVoice(id, reason);
}

void AudioSystem::SetVoicePaused(VoiceId id, bool paused) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    // Unknown ids and repeated requests end here, so the backend sees only real changes.
    if (it == voices_.end() || it->paused == paused) return;
    it->paused = paused;
    AudioEvent event = Stamp(paused ? AudioEvent::Kind::VoicePaused : AudioEvent::Kind::VoiceResumed);
    event.voice = id;
    event.source = it->source;
    Send(event);
}

void AudioSystem::SetVoiceLoop(VoiceId id, bool loop) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end() || it->loop == loop) return;
    it->loop = loop;
    AudioEvent event = Stamp(AudioEvent::Kind::LoopChanged);
    event.voice = id;
    event.source = it->source;
    event.loop = loop;
    Send(event);
}

// Sent even when the source has no voices. Nothing is lost then, because StartEvent reads the
// volume afresh for each new voice.
void AudioSystem::SourceVolumeChanged(const AudioSource& source) {
    AudioEvent event = Stamp(AudioEvent::Kind::SourceVolume);
    event.source = source.id();
    event.volume = source.volume();
    Send(event);
}

void AudioSystem::SourceMuteChanged(const AudioSource& source) {
    AudioEvent event = Stamp(AudioEvent::Kind::SourceMute);
    event.source = source.id();
    event.muted = source.mute();
    Send(event);
}

AudioEvent AudioSystem::Stamp(AudioEvent::Kind kind) const {
    AudioEvent event;
    event.kind = kind;
    event.gameTime = world_.time().time;
    event.realTime = world_.time().unscaledTime;
    return event;
}

AudioEvent AudioSystem::StartEvent(const Voice& voice) const {
    AudioEvent event = Stamp(AudioEvent::Kind::VoiceStarted);
    event.voice = voice.id;
    event.source = voice.source;
    event.clip = voice.clip;
    event.volumeScale = voice.volumeScale;
    event.loop = voice.loop;
    event.oneShot = voice.oneShot;
    event.position = voice.position;
    // Volume and mute live in the source, not the voice, so a replay to a new backend carries
    // today's values. If the source is not registered, the event keeps its defaults: volume 1, not
    // muted.
    if (const AudioSource* source = FindSource(voice.source)) {
        event.volume = source->volume();
        event.muted = source->mute();
    }
    return event;
}

AudioEvent AudioSystem::StopEvent(const Voice& voice, AudioEvent::StopReason reason) const {
    AudioEvent event = Stamp(AudioEvent::Kind::VoiceStopped);
    event.voice = voice.id;
    event.source = voice.source;
    event.clip = voice.clip;
    event.reason = reason;
    return event;
}

void AudioSystem::Send(const AudioEvent& event) const {
    // With no backend the event is dropped, not queued; SetBackend rebuilds the picture from
    // voices_ instead.
    if (backend_) backend_->Submit(event);
}

const AudioSource* AudioSystem::FindSource(AudioSourceId id) const {
    auto it =
        std::find_if(sources_.begin(), sources_.end(), [id](const AudioSource* s) { return s->id() == id; });
    return it == sources_.end() ? nullptr : *it;
}

}  // namespace engine

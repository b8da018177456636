/*
 * Turns a stream of audio events into the list of voices that should be sounding. Events must be
 * applied in order, since each one edits what the earlier ones left. Voices are listed in start
 * order, while volume and mute are held once per source, and starting or removing a voice keeps
 * the two in step. Gain combines both with the master state.
 */
#include "engine/audio/VoiceTable.h"

#include <algorithm>
#include <utility>

namespace engine {

void VoiceTable::Apply(const AudioEvent& event) {
    using Kind = AudioEvent::Kind;
    switch (event.kind) {
        case Kind::VoiceStarted: {
            // A start that repeats a listed id replaces the old voice instead of adding a twin.
            // The source's entry has to be written after this, because Remove may just have erased
            // it.
            Remove(event.voice);
            voices_.push_back(Voice{event.voice, event.source, event.clip, event.volumeScale, event.loop,
                                    event.oneShot, false, event.position, event.gameTime, event.realTime});
            sources_[event.source] = SourceState{event.volume, event.muted};
            break;
        }
        case Kind::VoiceStopped:
            Remove(event.voice);
            break;
        case Kind::VoicePaused:
        case Kind::VoiceResumed:
            // An event for a voice that has already left the table changes nothing.
            if (Voice* voice = FindMutable(event.voice)) voice->paused = event.kind == Kind::VoicePaused;
            break;
        case Kind::LoopChanged:
            if (Voice* voice = FindMutable(event.voice)) voice->loop = event.loop;
            break;
        case Kind::SourceVolume:
            if (auto it = sources_.find(event.source); it != sources_.end()) it->second.volume = event.volume;
            break;
        case Kind::SourceMute:
            if (auto it = sources_.find(event.source); it != sources_.end()) it->second.muted = event.muted;
            break;
        case Kind::MasterVolume:
            masterVolume_ = event.volume;
            break;
        case Kind::Paused:
        case Kind::Resumed:
            paused_ = event.kind == Kind::Paused;
            break;
    }
}

void VoiceTable::Apply(std::span<const AudioEvent> events) {
    for (const AudioEvent& event : events)
        Apply(event);
}

void VoiceTable::Clear() {
    voices_.clear();
    sources_.clear();
    masterVolume_ = 1;
    paused_ = false;
}

const VoiceTable::Voice* VoiceTable::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

VoiceTable::Voice* VoiceTable::FindMutable(VoiceId id) {
    return const_cast<Voice*>(std::as_const(*this).Find(id));
}

float VoiceTable::Gain(const Voice& voice) const {
    if (paused_ || voice.paused) return 0;
    auto it = sources_.find(voice.source);
    if (it == sources_.end() || it->second.muted) return 0;
    // With master 0.5, source volume 0.8 and scale 0.5 the gain is 0.2.
    return masterVolume_ * it->second.volume * voice.volumeScale;
}

void VoiceTable::Remove(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    // Copied out first, because the erase invalidates the iterator.
    const AudioSourceId source = it->source;
    voices_.erase(it);
    // Other voices may share the source, so its state goes only with the last of them.
    const bool sourceStillHeard =
        std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) { return v.source == source; });
    if (!sourceStillHeard) sources_.erase(source);
}

}  // namespace engine

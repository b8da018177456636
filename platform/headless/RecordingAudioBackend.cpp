/*
 * Keeps submitted events in arrival order and works out what was sounding by replaying them. Each
 * such query builds a fresh VoiceTable, applies the events up to the asked time and reads the
 * voices left in it. Queries therefore leave nothing behind, and their cost grows with the log
 * until it is cleared.
 */
#include "platform/headless/RecordingAudioBackend.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/audio/VoiceTable.h"

namespace engine {

void RecordingAudioBackend::Submit(const AudioEvent& event) {
    events_.push_back(event);
}

std::vector<AudioEvent> RecordingAudioBackend::Events(AudioEvent::Kind kind) const {
    std::vector<AudioEvent> out;
    std::copy_if(events_.begin(), events_.end(), std::back_inserter(out),
                 [kind](const AudioEvent& e) { return e.kind == kind; });
    return out;
}

std::size_t RecordingAudioBackend::Count(AudioEvent::Kind kind) const {
    return std::size_t(std::count_if(events_.begin(), events_.end(),
                                     [kind](const AudioEvent& e) { return e.kind == kind; }));
}

std::vector<RecordingAudioBackend::Heard> RecordingAudioBackend::audibleAt(double time, Clock clock) const {
    return Replay(time, clock);
}

std::vector<RecordingAudioBackend::Heard> RecordingAudioBackend::audibleNow() const {
    // Infinity is later than any finite stamp, so the whole log is replayed whichever clock is
    // chosen.
    return Replay(std::numeric_limits<double>::infinity(), Clock::Real);
}

float RecordingAudioBackend::volumeOf(std::string_view clip, double time, Clock clock) const {
    // Voices are not summed: two of the same clip at 0.3 and 0.8 give 0.8.
    float loudest = 0;
    for (const Heard& heard : Replay(time, clock))
        if (heard.clip == clip) loudest = std::max(loudest, heard.volume);
    return loudest;
}

float RecordingAudioBackend::volumeNow(std::string_view clip) const {
    return volumeOf(clip, std::numeric_limits<double>::infinity());
}

std::vector<RecordingAudioBackend::Heard> RecordingAudioBackend::Replay(double time, Clock clock) const {
    VoiceTable table;
    for (const AudioEvent& event : events_) {
        const double stamp = clock == Clock::Real ? event.realTime : event.gameTime;
        // The clocks only move forward, so the first later event ends the replay.
        if (stamp > time) break;
        table.Apply(event);
    }
    std::vector<Heard> out;
    // The voices point into the local table, so what the caller needs is copied out. A voice
    // without a clip is still listed, under an empty name.
    for (const VoiceTable::Voice& voice : table.voices())
        out.push_back(Heard{voice.id, voice.source, voice.clip ? voice.clip->name() : std::string(),
                            table.Gain(voice), voice.oneShot, voice.loop});
    return out;
}

}  // namespace engine

#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEvent.h"

namespace engine {

// The voices a stream of audio events describes, rebuilt by applying the events in order: what a mixer
// plays, and what a recording replays to tell what could be heard at some moment. Not thread-safe; it
// belongs to whoever applies the events (the mixer thread, a test). A mixer keeps its own read position
// for each voice by id, starting at startPosition, and drops it when the voice leaves the table.
class VoiceTable {
  public:
    struct Voice {
        VoiceId id = 0;
        AudioSourceId source = 0;
        ClipPtr clip;
        float volumeScale = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double startPosition = 0;  // seconds into the clip when it started
        double startGameTime = 0;
        double startRealTime = 0;
    };

    void Apply(const AudioEvent& event);
    void Apply(std::span<const AudioEvent> events);
    void Clear();

    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* Find(VoiceId id) const;
    // What the voice is multiplied by in the mix: master × source volume × one-shot scale, and 0 when
    // muted, paused, or everything is paused.
    float Gain(const Voice& voice) const;
    float masterVolume() const { return masterVolume_; }
    bool paused() const { return paused_; }

  private:
    struct SourceState {
        float volume = 1;
        bool muted = false;
    };

    Voice* FindMutable(VoiceId id);
    void Remove(VoiceId id);

    std::vector<Voice> voices_;
    // Only sources with a voice are kept: every start carries the source's state, so a long-running
    // mixer does not collect an entry for every source that ever existed.
    std::unordered_map<AudioSourceId, SourceState> sources_;
    float masterVolume_ = 1;
    bool paused_ = false;
};

}  // namespace engine

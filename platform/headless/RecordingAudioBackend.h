#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing and remembers everything, so a test can say what a player would have heard: every
// event as sent, and what was sounding at any moment, replayed from them. Game thread only.
class RecordingAudioBackend : public AudioBackend {
  public:
    enum class Clock { Real, Game };

    struct Heard {
        VoiceId voice = 0;
        AudioSourceId source = 0;
        std::string clip;
        float volume = 0;  // what it is mixed at: 0 when muted or paused
        bool oneShot = false;
        bool loop = false;
    };

    void Submit(const AudioEvent& event) override;
    void Clear() { events_.clear(); }

    const std::vector<AudioEvent>& events() const { return events_; }
    std::vector<AudioEvent> Events(AudioEvent::Kind kind) const;
    std::size_t Count(AudioEvent::Kind kind) const;

    // Every voice playing at `time` (events stamped at or before it), silent ones included, in start
    // order. Real time by default, since that is what a listener hears.
    std::vector<Heard> audibleAt(double time, Clock clock = Clock::Real) const;
    std::vector<Heard> audibleNow() const;
    // The loudest voice of the named clip at `time`; 0 when none plays or all are silent.
    float volumeOf(std::string_view clip, double time, Clock clock = Clock::Real) const;
    float volumeNow(std::string_view clip) const;

  private:
    std::vector<Heard> Replay(double time, Clock clock) const;

    std::vector<AudioEvent> events_;
};

}  // namespace engine

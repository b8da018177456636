#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

using AudioSourceId = std::uint64_t;  // 0 is no source
using VoiceId = std::uint64_t;        // 0 is no voice

// One change to what is sounding, as the audio system tells its backend. A voice is one playing clip:
// a source's main clip or one of its one-shots. Which fields are meaningful depends on the kind:
//   VoiceStarted   voice, source, clip, volume (the source's), volumeScale (the one-shot's), muted, loop,
//                  oneShot, position (seconds into the clip; non-zero only when a new backend catches up)
//   VoiceStopped   voice, source, reason
//   VoicePaused / VoiceResumed   voice, source
//   LoopChanged    voice, source, loop
//   SourceVolume   source, volume — every voice of the source
//   SourceMute     source, muted — every voice of the source
//   MasterVolume   volume
//   Paused / Resumed   the global pause
// Every event is stamped with the game and real clocks of the moment it was sent.
struct AudioEvent {
    enum class Kind {
        VoiceStarted,
        VoiceStopped,
        VoicePaused,
        VoiceResumed,
        LoopChanged,
        SourceVolume,
        SourceMute,
        MasterVolume,
        Paused,
        Resumed,
    };
    enum class StopReason {
        Stopped,      // asked to
        Finished,     // a clip that does not loop reached its end
        Restarted,    // Play on a source already playing
        ClipChanged,  // the source was given another clip
        Disabled,     // the source was disabled or destroyed
        Shutdown,     // the audio system went away
    };

    Kind kind = Kind::VoiceStarted;
    VoiceId voice = 0;
    AudioSourceId source = 0;
    ClipPtr clip;
    float volume = 1;
    float volumeScale = 1;
    bool muted = false;
    bool loop = false;
    bool oneShot = false;
    double position = 0;
    StopReason reason = StopReason::Stopped;
    double gameTime = 0;
    double realTime = 0;

    static std::string_view Name(Kind kind);
    static std::string_view Name(StopReason reason);
};

}  // namespace engine

/*
 * Maps event kinds and stop reasons to fixed names that match their enumerators. The returned
 * views point at string literals, so they stay valid for the whole run and need no copy.
 */
#include "engine/audio/AudioEvent.h"

namespace engine {

std::string_view AudioEvent::Name(Kind kind) {
    switch (kind) {
        case Kind::VoiceStarted:
            return "VoiceStarted";
        case Kind::VoiceStopped:
            return "VoiceStopped";
        case Kind::VoicePaused:
            return "VoicePaused";
        case Kind::VoiceResumed:
            return "VoiceResumed";
        case Kind::LoopChanged:
            return "LoopChanged";
        case Kind::SourceVolume:
            return "SourceVolume";
        case Kind::SourceMute:
            return "SourceMute";
        case Kind::MasterVolume:
            return "MasterVolume";
        case Kind::Paused:
            return "Paused";
        case Kind::Resumed:
            return "Resumed";
    }
    // Reached only by a value outside the listed cases, such as a bad cast. With no default label,
    // compilers can warn when a new enumerator has no name here.
    return "?";
}

std::string_view AudioEvent::Name(StopReason reason) {
    switch (reason) {
        case StopReason::Stopped:
            return "Stopped";
        case StopReason::Finished:
            return "Finished";
        case StopReason::Restarted:
            return "Restarted";
        case StopReason::ClipChanged:
            return "ClipChanged";
        case StopReason::Disabled:
            return "Disabled";
        case StopReason::Shutdown:
            return "Shutdown";
    }
    return "?";
}

}  // namespace engine

#pragma once

#include "engine/audio/AudioEvent.h"

namespace engine {

// Where the audio system sends every change to what is sounding, in order, on the game thread.
// A backend that mixes on its own thread must not do its work inside Submit: it hands the event over
// (AudioCommandQueue does exactly that) and the mixer thread drains the queue into a VoiceTable, which
// turns the events back into the list of voices and their gains.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioEvent& event) = 0;
};

}  // namespace engine

#pragma once

#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The hand-over between the game thread and a mixer thread: the audio system submits events, the mixer
// drains them at the start of each buffer it fills. Both sides hold the lock only to move the vector,
// so the mixer never waits on game code. Events are kept until drained; a mixer that stops draining
// should be detached from the audio system rather than left to pile them up.
class AudioCommandQueue : public AudioBackend {
  public:
    void Submit(const AudioEvent& event) override;
    // Everything submitted since the last drain, oldest first. Reuses `out`'s storage.
    void Drain(std::vector<AudioEvent>& out);
    std::vector<AudioEvent> Drain();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<AudioEvent> pending_;
};

}  // namespace engine

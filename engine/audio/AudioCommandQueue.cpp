/*
 * Collects events from one thread under a mutex and hands the whole batch to another by swapping
 * vectors.
 */
#include "engine/audio/AudioCommandQueue.h"

namespace engine {

void AudioCommandQueue::Submit(const AudioEvent& event) {
    std::lock_guard lock(mutex_);
    pending_.push_back(event);
}

void AudioCommandQueue::Drain(std::vector<AudioEvent>& out) {
    out.clear();
    std::lock_guard lock(mutex_);
    // The caller's cleared vector becomes pending_, so its capacity serves the next submissions.
    out.swap(pending_);
}

std::vector<AudioEvent> AudioCommandQueue::Drain() {
    std::vector<AudioEvent> out;
    Drain(out);
    return out;
}

bool AudioCommandQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine

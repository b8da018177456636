/*
 * Keeps the name of each clip whose voice starts and skips other audio events.
 */
#include "platform/headless/StartedClips.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void StartedClips::Submit(const AudioEvent& event) {
    if (event.kind == AudioEvent::Kind::VoiceStarted && event.clip) names_.push_back(event.clip->name());
}

}  // namespace engine

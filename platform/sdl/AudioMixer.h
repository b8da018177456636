#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioCommandQueue.h"
#include "engine/audio/VoiceTable.h"
#include "platform/sdl/MixLimiter.h"

namespace engine {

// Sums the voices the audio system describes into interleaved stereo floats at the output rate: each
// voice read from its own position (resampled to the output rate), scaled by its gain (master ×
// source volume × one-shot scale, nothing when muted), looped or left silent past its end, and the
// sum through the limiter (MixLimiter), so it never reaches full scale. Paused voices and a globally
// paused mix hold their place.
//
// The audio system submits events on the game thread; Mix runs on the audio thread and drains them
// first. No SDL in here, so the mixing can be checked sample by sample.
class AudioMixer : public AudioBackend {
  public:
    explicit AudioMixer(int sampleRate)
        : sampleRate_(sampleRate > 0 ? sampleRate : 48000), limiter_(sampleRate_) {}

    void Submit(const AudioEvent& event) override { queue_.Submit(event); }
    // `frames` stereo frames into `out` (2 × frames floats), overwriting it.
    void Mix(float* out, int frames);

    int sampleRate() const { return sampleRate_; }
    // Audio-thread views, for tests that drive Mix themselves.
    const VoiceTable& voices() const { return table_; }
    double PositionOf(VoiceId id) const;  // seconds into the clip

  private:
    void ApplyPending();
    // Adds one voice into the mix; a voice that does not loop goes silent at its end.
    void MixVoice(const VoiceTable::Voice& voice, float gain, float* out, int frames);

    AudioCommandQueue queue_;
    VoiceTable table_;
    std::vector<AudioEvent> drained_;
    std::unordered_map<VoiceId, double> positions_;  // in clip frames
    int sampleRate_;
    MixLimiter limiter_;
};

}  // namespace engine

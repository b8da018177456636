/*
 * Turns queued audio events into sound. Each Mix first applies the waiting events to the voice
 * table and the read positions, then clears the buffer, adds the voices that can sound one by one,
 * and limits the sum. The table says what plays and positions_ says how far each voice has got, so
 * the two are kept in step by voice id.
 */
#include "platform/sdl/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioMixer::ApplyPending() {
    queue_.Drain(drained_);
    for (const AudioEvent& event : drained_) {
        table_.Apply(event);
        // Seconds become clip frames: 0.5 s into a 44100 Hz clip is frame 22050, and a negative
        // start counts as 0.
        if (event.kind == AudioEvent::Kind::VoiceStarted && event.clip)
            positions_[event.voice] = std::max(0.0, event.position) * double(event.clip->sampleRate());
    }
    // Read positions go with their voices.
    if (positions_.size() > table_.voices().size()) {
        std::erase_if(positions_, [this](const auto& entry) { return table_.Find(entry.first) == nullptr; });
    }
}

double AudioMixer::PositionOf(VoiceId id) const {
    auto it = positions_.find(id);
    const VoiceTable::Voice* voice = table_.Find(id);
    if (it == positions_.end() || !voice || !voice->clip) return 0;
    return it->second / double(voice->clip->sampleRate());
}

void AudioMixer::Mix(float* out, int frames) {
    ApplyPending();
    std::fill(out, out + size_t(std::max(frames, 0)) * 2, 0.0f);
    if (frames <= 0 || table_.paused()) return;
    for (const VoiceTable::Voice& voice : table_.voices()) {
        if (voice.paused || !voice.clip || voice.clip->frames() == 0) continue;
        MixVoice(voice, table_.Gain(voice), out, frames);
    }
    limiter_.Process(out, frames);
    // The limiter keeps under full scale; this only guards the device's format against the impossible.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::MixVoice(const VoiceTable::Voice& voice, float gain, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    double& position = positions_[voice.id];
    // Clip frames per output frame: a 44100 Hz clip played at 48000 Hz advances 0.91875 each time.
    const double step = double(clip.sampleRate()) / double(sampleRate_);
    const double length = double(clip.frames());
    const int channels = clip.channels();
    for (int i = 0; i < frames; ++i) {
        if (position >= length) {
            if (!voice.loop) {
                position = length;  // the audio system ends it on its own clock
                return;
            }
            // The remainder is kept so a loop does not drift: position 100.5 in a clip of 100
            // frames goes on from 0.5.
            position = std::fmod(position, length);
        }
        // Linear interpolation between neighbouring frames; the next frame of a loop is its first.
        std::size_t a = std::size_t(position);
        std::size_t b = a + 1 < clip.frames() ? a + 1 : (voice.loop ? 0 : a + 1);
        float t = float(position - double(a));
        float left = clip.sample(a, 0) * (1 - t) + clip.sample(b, 0) * t;
        float right = channels > 1 ? clip.sample(a, 1) * (1 - t) + clip.sample(b, 1) * t : left;
        // A silent voice adds nothing but still advances below, so it is at the right place when
        // its gain returns.
        if (gain > 0) {
            out[i * 2] += left * gain;
            out[i * 2 + 1] += right * gain;
        }
        position += step;
    }
}

}  // namespace engine

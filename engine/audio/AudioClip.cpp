/*
 * Turns float or 16-bit input into one checked, immutable block of interleaved PCM and reads it
 * back as floats. Both public ways to make a clip end in the private constructor, which does the
 * checking, so a clip that exists has whole frames and nonzero divisors.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

std::vector<std::int16_t> AllToPcm(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = AudioClip::ToPcm(samples[i]);
    return pcm;
}

}  // namespace

std::int16_t AudioClip::ToPcm(float sample) {
    if (!std::isfinite(sample)) return 0;
    // Rounding comes before the clamp, and the clamp before the cast, which is undefined out of
    // range: 1.0 scales to 32768 and is stored as 32767, while -1.0 fits exactly as -32768.
    return std::int16_t(std::clamp(std::round(sample * kFullScale), -32768.0f, 32767.0f));
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples)
    : AudioClip(Stored{}, std::move(name), sampleRate, channels, AllToPcm(samples)) {}

AudioClip AudioClip::FromPcm(std::string name, int sampleRate, int channels, std::vector<std::int16_t> pcm) {
    return AudioClip(Stored{}, std::move(name), sampleRate, channels, std::move(pcm));
}

AudioClip::AudioClip(Stored, std::string name, int sampleRate, int channels, std::vector<std::int16_t> pcm)
    : name_(std::move(name)), samples_(std::move(pcm)), sampleRate_(sampleRate), channels_(channels) {
    if (sampleRate_ < 1) throw std::invalid_argument("AudioClip '" + name_ + "': sample rate below 1");
    if (channels_ < 1 || channels_ > kMaxChannels)
        throw std::invalid_argument("AudioClip '" + name_ + "': channel count out of range");
    // The channel check above must come first, since zero channels would make this remainder a
    // division by zero.
    if (samples_.size() % std::size_t(channels_) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': samples are not a whole number of frames");
}

float AudioClip::sample(std::size_t frame, int channel) const {
    if (channel < 0 || channel >= channels_ || frame >= frames()) return 0.0f;
    return float(samples_[frame * std::size_t(channels_) + std::size_t(channel)]) / kFullScale;
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(samples_.size());
    for (std::size_t i = 0; i < samples_.size(); ++i)
        out[i] = float(samples_[i]) / kFullScale;
    return out;
}

}  // namespace engine

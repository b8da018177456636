#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {
    if (sampleRate_ < 1) throw std::invalid_argument("AudioClip '" + name_ + "': sample rate below 1");
    if (channels_ < 1 || channels_ > kMaxChannels)
        throw std::invalid_argument("AudioClip '" + name_ + "': channel count out of range");
    if (samples_.size() % std::size_t(channels_) != 0)
        throw std::invalid_argument("AudioClip '" + name_ + "': samples are not a whole number of frames");
}

float AudioClip::sample(std::size_t frame, int channel) const {
    if (channel < 0 || channel >= channels_ || frame >= frames()) return 0.0f;
    return samples_[frame * std::size_t(channels_) + std::size_t(channel)];
}

}  // namespace engine

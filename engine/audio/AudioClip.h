#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound held in memory: interleaved float samples in [-1, 1], frame after frame. Clips are
// shared between the sources that play them and the mixer thread, so they never change once made.
class AudioClip {
  public:
    static constexpr int kMaxChannels = 8;

    // Throws std::invalid_argument when the sample rate or the channel count is below one (or the
    // channels above kMaxChannels), or when the samples do not make a whole number of frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / std::size_t(channels_); }
    std::span<const float> samples() const { return samples_; }
    // 0 past the end, so a mixer reading one frame too far hears silence instead of garbage.
    float sample(std::size_t frame, int channel) const;
    double length() const { return double(frames()) / double(sampleRate_); }

  private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    int channels_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

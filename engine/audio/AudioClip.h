#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded sound held in memory: interleaved samples in [-1, 1), frame after frame, kept as 16-bit
// values (what a phone's speaker plays; half the memory of floats, and the beat loops are long). Clips
// are shared between the sources that play them and the mixer thread, so they never change once made.
class AudioClip {
  public:
    static constexpr int kMaxChannels = 8;

    // Throws std::invalid_argument when the sample rate or the channel count is below one (or the
    // channels above kMaxChannels), or when the samples do not make a whole number of frames.
    // Float samples are clamped to the 16-bit range and rounded to its nearest step.
    AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples);
    // The same from 16-bit samples as they are stored, full scale at 32768.
    static AudioClip FromPcm(std::string name, int sampleRate, int channels, std::vector<std::int16_t> pcm);

    static constexpr float kFullScale = 32768.0f;
    // One float sample as stored: clamped, rounded; anything not finite is silence.
    static std::int16_t ToPcm(float sample);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / std::size_t(channels_); }
    std::span<const std::int16_t> pcm() const { return samples_; }
    // Every sample as a float, a copy for inspecting the sound; the mixer reads sample().
    std::vector<float> samples() const;
    // 0 past the end, so a mixer reading one frame too far hears silence instead of garbage.
    float sample(std::size_t frame, int channel) const;
    double length() const { return double(frames()) / double(sampleRate_); }

  private:
    struct Stored {};
    AudioClip(Stored, std::string name, int sampleRate, int channels, std::vector<std::int16_t> pcm);

    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
    int channels_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

#pragma once

namespace engine {

// The last stage of the mix before the sound card: a fixed headroom, then a peak limiter that holds
// every sample under a ceiling below full scale. Several loud effects landing together (a stage's end
// plays the win, the stars and the fill bar at once over the music) would otherwise add up past full
// scale and crack. The limiter turns down at once when a peak would cross the ceiling and comes back
// over the release time, the two channels together so the stereo picture does not wander.
class MixLimiter {
  public:
    static constexpr float kHeadroom = 0.5f;  // -6 dB: the mix of a few effects stays linear
    static constexpr float kCeiling = 0.89f;  // -1 dBFS
    static constexpr double kReleaseSeconds = 0.25;

    explicit MixLimiter(int sampleRate);

    // Interleaved stereo, in place.
    void Process(float* stereo, int frames);
    float gain() const { return gain_; }  // the limiter's own, under 1 while it holds a peak down

  private:
    float release_;  // how much of the way back to unity gain is made per frame
    float gain_ = 1;
};

}  // namespace engine

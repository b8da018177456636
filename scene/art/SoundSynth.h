#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Random.h"

// A mono sample buffer with the few instruments the game's sounds are made of: oscillators with a
// pitch glide, percussive envelopes, filtered noise and three drums. Everything is additive into the
// buffer and seeded, so a recipe always renders to the same samples.
class SoundSynth {
  public:
    static constexpr int kSampleRate = 22050;

    enum class Wave { Sine, Triangle, Square, Saw };

    // Linear attack, then an exponential fall with the given time constant (0 holds the level), and a
    // few milliseconds of fade at the very end so no note ends on a click.
    struct Envelope {
        double attack = 0.005;
        double decay = 0.0;
    };

    SoundSynth(double seconds, uint64_t seed);

    // A note from `start` for `length` seconds, its pitch gliding from `fromHz` to `toHz`.
    void Tone(double start, double length, double fromHz, double toHz, Wave wave, float amplitude,
              Envelope envelope);
    void Tone(double start, double length, double hz, Wave wave, float amplitude, Envelope envelope) {
        Tone(start, length, hz, hz, wave, amplitude, envelope);
    }
    // Noise through a one-pole low-pass whose cut-off moves from `fromHz` to `toHz`; `highPass` keeps
    // what the filter removes instead (hiss rather than rumble).
    void Noise(double start, double length, double fromHz, double toHz, float amplitude, Envelope envelope,
               bool highPass = false);
    void Kick(double start, float amplitude);
    void Snare(double start, float amplitude);
    void HiHat(double start, float amplitude, bool open = false);
    // A feedback delay: everything in the buffer comes back `delay` seconds later, `feedback` quieter
    // each time round.
    void Echo(double delay, float feedback);

    // Makes the buffer a loop of `loopFrames`: what rings on past the end is added onto the start, as
    // it would be heard when the loop comes round again.
    void FoldTail(std::size_t loopFrames);

    std::size_t frames() const { return samples_.size(); }
    const std::vector<float>& samples() const { return samples_; }
    float Peak() const;
    // Scales the buffer so its loudest sample is `peak`, passing it through a gentle soft clip first.
    void Normalize(float peak);
    engine::ClipPtr Build(std::string name) const;

    static double NoteHz(int midiNote);

  private:
    static float Oscillator(Wave wave, double phase);
    static float EnvelopeAt(const Envelope& envelope, double t, double length);
    std::size_t Frame(double seconds) const;

    std::vector<float> samples_;
    engine::Random random_;
};

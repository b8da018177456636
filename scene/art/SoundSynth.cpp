/*
 * Renders sound into one mono float buffer. Tone and Noise turn seconds into frames, shape each
 * sample with the envelope and add it to what is already there, so layers mix; the drums are pairs
 * or single calls of these two. Noise draws from the shared random_, so changing the order of
 * noise calls changes the samples. Echo, FoldTail and Normalize rework the whole buffer and so act
 * only on what was added before them; Build then makes a clip of the result.
 */
#include "scene/art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Seconds over which EnvelopeAt brings a note down to zero, about 88 frames at 22050 Hz.
constexpr double kEndFade = 0.004;

// One-pole low-pass coefficient for a cut-off frequency.
double LowPassAlpha(double hz) {
    const double dt = 1.0 / SoundSynth::kSampleRate;
    // The floor of 1 Hz keeps the division finite for a cut-off of zero or less.
    const double rc = 1.0 / (kTwoPi * std::max(hz, 1.0));
    return dt / (rc + dt);
}

}  // namespace

SoundSynth::SoundSynth(double seconds, uint64_t seed)
    : samples_(std::size_t(std::max(0.0, seconds) * kSampleRate), 0.0f), random_(seed) {}

// Negative times become frame 0 and late ones the buffer's end, so the loops in Tone and Noise
// stay inside samples_; 0.06 s gives frame 1323.
std::size_t SoundSynth::Frame(double seconds) const {
    const double frame = std::max(0.0, seconds) * kSampleRate;
    return std::min(samples_.size(), std::size_t(std::llround(frame)));
}

double SoundSynth::NoteHz(int midiNote) {
    // Twelve semitones double the pitch: 69 gives 440 Hz, 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Phase counts cycles, not radians, and only its fraction matters, so Tone can let it grow without
// wrapping it.
float SoundSynth::Oscillator(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return float(std::sin(kTwoPi * p));
        case Wave::Triangle:
            return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw:
            return float(2.0 * p - 1.0);
    }
    return 0.0f;
}

float SoundSynth::EnvelopeAt(const Envelope& envelope, double t, double length) {
    double level = envelope.attack > 0 && t < envelope.attack ? t / envelope.attack : 1.0;
    // With attack 0.002 and decay 0.03, the level at t = 0.032 is exp(-1), about 0.37.
    if (envelope.decay > 0 && t > envelope.attack) level *= std::exp(-(t - envelope.attack) / envelope.decay);
    const double left = length - t;
    if (left < kEndFade) level *= std::max(0.0, left / kEndFade);
    return float(level);
}

void SoundSynth::Tone(double start, double length, double fromHz, double toHz, Wave wave, float amplitude,
                      Envelope envelope) {
    const std::size_t first = Frame(start);
    const std::size_t last = Frame(start + length);
    double phase = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / kSampleRate;
        const double hz = fromHz + (toHz - fromHz) * (t / length);
        samples_[i] += amplitude * EnvelopeAt(envelope, t, length) * Oscillator(wave, phase);
        // Adding up a step per sample, rather than computing hz * t, keeps the wave continuous
        // while hz glides.
        phase += hz / kSampleRate;
    }
}

void SoundSynth::Noise(double start, double length, double fromHz, double toHz, float amplitude,
                       Envelope envelope, bool highPass) {
    const std::size_t first = Frame(start);
    const std::size_t last = Frame(start + length);
    double low = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        const double t = double(i - first) / kSampleRate;
        const double white = random_.Range(-1.0f, 1.0f);
        low += LowPassAlpha(fromHz + (toHz - fromHz) * (t / length)) * (white - low);
        const double filtered = highPass ? white - low : low;
        samples_[i] += amplitude * EnvelopeAt(envelope, t, length) * float(filtered);
    }
}

void SoundSynth::Kick(double start, float amplitude) {
    Tone(start, 0.28, 140.0, 42.0, Wave::Sine, amplitude, {0.002, 0.09});
    Noise(start, 0.02, 3000.0, 1500.0, amplitude * 0.3f, {0.0, 0.006});
}

void SoundSynth::Snare(double start, float amplitude) {
    Noise(start, 0.2, 6000.0, 3000.0, amplitude, {0.001, 0.05}, true);
    Tone(start, 0.12, 220.0, 180.0, Wave::Triangle, amplitude * 0.5f, {0.001, 0.04});
}

void SoundSynth::HiHat(double start, float amplitude, bool open) {
    Noise(start, open ? 0.25 : 0.06, 8000.0, 8000.0, amplitude, {0.001, open ? 0.08 : 0.015}, true);
}

void SoundSynth::Echo(double delay, float feedback) {
    const std::size_t offset = std::size_t(delay * kSampleRate);
    if (offset == 0) return;
    // Runs forwards in place, so it reads samples that already hold earlier echoes: at feedback
    // 0.5 a click returns at 0.5, then 0.25, then 0.125.
    for (std::size_t i = offset; i < samples_.size(); ++i)
        samples_[i] += feedback * samples_[i - offset];
}

// A loop at least as long as the buffer is padded with silence, and 0 empties it. The modulo wraps
// a tail longer than the loop: with loopFrames 100, frame 250 lands on 50.
void SoundSynth::FoldTail(std::size_t loopFrames) {
    if (loopFrames == 0 || loopFrames >= samples_.size()) {
        samples_.resize(loopFrames, 0.0f);
        return;
    }
    for (std::size_t i = loopFrames; i < samples_.size(); ++i)
        samples_[(i - loopFrames) % loopFrames] += samples_[i];
    samples_.resize(loopFrames);
}

float SoundSynth::Peak() const {
    float peak = 0.0f;
    for (float s : samples_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

void SoundSynth::Normalize(float peak) {
    const float loudest = Peak();
    // A silent or empty buffer stays as it is; the divisions below need a loudest sample above
    // zero.
    if (loudest <= 0.0f) return;
    // Rounds off the few peaks a stack of notes throws up before the whole buffer is scaled, so the
    // level of the body of the sound is not set by one spike.
    const float drive = 1.5f / loudest;
    for (float& s : samples_)
        s = std::tanh(s * drive);
    // The loudest sample is now tanh(1.5), about 0.905, so the peak is measured again. With peak
    // 0.8, a sample at half the old maximum ends near 0.56, not 0.4.
    const float rounded = Peak();
    for (float& s : samples_)
        s *= peak / rounded;
}

engine::ClipPtr SoundSynth::Build(std::string name) const {
    return std::make_shared<const engine::AudioClip>(std::move(name), kSampleRate, 1, samples_);
}

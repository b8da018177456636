/*
 * Pulls each frame's share of sound from its own mixer and measures it into two tallies, one for
 * the whole run and one that TakeSection hands over and resets. The mixer is shared with the audio
 * system from construction on.
 */
#include "platform/sdl/MixCapture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"
#include "platform/sdl/AudioMixer.h"

namespace engine {

double MixCapture::Levels::PeakDbfs() const {
    return peak > 0 ? 20.0 * std::log10(double(peak)) : -INFINITY;
}

MixCapture::MixCapture(World& world) : world_(world), mixer_(std::make_shared<AudioMixer>(kSampleRate)) {
    world_.Get<AudioSystem>().SetBackend(mixer_);
}

MixCapture::~MixCapture() {
    // Detaches only its own mixer; a backend set by someone else since then stays.
    if (AudioSystem* audio = world_.Find<AudioSystem>(); audio && audio->backend() == mixer_)
        audio->SetBackend(nullptr);
}

void MixCapture::OnPhase(FramePhase phase) {
    if (phase != FramePhase::EndOfFrame) return;
    owedFrames_ += world_.time().unscaledDeltaTime * kSampleRate;
    // Whole sample frames are mixed and the fraction carried: 0.0101 s owes 484.8, so 484 now and
    // 0.8 next time.
    const int frames = int(owedFrames_);
    owedFrames_ -= frames;
    if (frames <= 0) return;
    std::vector<float> out(std::size_t(frames) * 2);
    mixer_->Mix(out.data(), frames);
    for (Levels* levels : {&total_, &section_}) {
        for (const float sample : out) {
            const float magnitude = std::fabs(sample);
            levels->peak = std::max(levels->peak, magnitude);
            if (magnitude >= 1.0f) ++levels->clipped;
        }
        levels->samples += std::int64_t(out.size());
    }
}

MixCapture::Levels MixCapture::TakeSection() {
    return std::exchange(section_, Levels{});
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/runtime/FrameHook.h"

namespace engine {

class AudioMixer;
class World;

// The world's sound rendered as the sound card would take it, a frame's worth at the end of every
// frame on the world's real clock, so a run on the virtual clock can say how loud it was: its peak
// and how many samples reached full scale (where the mixer clamps, and a listener hears a crack).
class MixCapture : public FrameHook {
  public:
    static constexpr int kSampleRate = 48000;

    struct Levels {
        float peak = 0;            // largest magnitude of any sample, 1 = full scale
        std::int64_t clipped = 0;  // samples at full scale
        std::int64_t samples = 0;  // both channels counted
        double PeakDbfs() const;
    };

    // Puts its own mixer in as the world's audio backend.
    explicit MixCapture(World& world);
    ~MixCapture() override;
    MixCapture(const MixCapture&) = delete;
    MixCapture& operator=(const MixCapture&) = delete;

    void OnPhase(FramePhase phase) override;
    // The whole run so far.
    const Levels& levels() const { return total_; }
    // Since the last call (or the start), and a new section begins.
    Levels TakeSection();

  private:
    World& world_;
    std::shared_ptr<AudioMixer> mixer_;
    Levels total_;
    Levels section_;
    double owedFrames_ = 0;  // the part of a sample frame a frame's length did not cover
};

}  // namespace engine

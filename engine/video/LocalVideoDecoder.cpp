/*
 * Plays a synthetic stream of flat grey pictures driven purely by the playback time the caller
 * passes in: FrameAt moves a counter forward, and state() reads the end from that same counter.
 */
#include "engine/video/LocalVideoDecoder.h"

#include <algorithm>

namespace engine {

namespace {

class GreyStream : public VideoStream {
  public:
    GreyStream(int frames, bool failed) : frames_(frames), failed_(failed) {}

    std::optional<VideoFrame> FrameAt(double seconds) override {
        int due = -1;
        // The small slack absorbs rounding in a summed clock: eight steps of 0.1 add up to just
        // under 0.8, yet frame 8 is due.
        while (next_ < frames_ && next_ <= seconds * LocalVideoDecoder::kFramesPerSecond + 1e-9)
            due = next_++;
        if (due < 0) return std::nullopt;
        VideoFrame frame;
        frame.width = LocalVideoDecoder::kWidth;
        frame.height = LocalVideoDecoder::kHeight;
        frame.time = static_cast<double>(due) / LocalVideoDecoder::kFramesPerSecond;
        frame.rgba.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 128);
        return frame;
    }
    State state() const override {
        if (failed_) return State::Failed;
        return next_ >= frames_ ? State::Ended : State::Decoding;
    }

  private:
    int frames_;
    int next_ = 0;
    bool failed_;
};

}  // namespace

std::unique_ptr<VideoStream> LocalVideoDecoder::Open(std::shared_ptr<const std::string> file, Limits limits) {
    const double seconds = std::min(kSeconds, limits.maxSeconds);
    // Three seconds give 30 frames, the last at 2.9.
    const int frames = static_cast<int>(seconds * kFramesPerSecond);
    return std::make_unique<GreyStream>(frames, !file || file->empty());
}

}  // namespace engine

/*
 * Answers every Open with a stream that has already failed, so the caller takes its ordinary
 * failure path and meets no null pointer.
 */
#include "engine/video/NoVideoDecoder.h"

namespace engine {

namespace {

class FailedStream : public VideoStream {
  public:
    std::optional<VideoFrame> FrameAt(double) override { return std::nullopt; }
    State state() const override { return State::Failed; }
};

}  // namespace

std::unique_ptr<VideoStream> NoVideoDecoder::Open(std::shared_ptr<const std::string>, Limits) {
    return std::make_unique<FailedStream>();
}

}  // namespace engine

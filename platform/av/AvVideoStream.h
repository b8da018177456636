#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoStream.h"

namespace engine {

class AvLibrary;

// One file being decoded on a thread of its own, which stays a few frames ahead of playback and waits
// there, so memory stays bounded whatever the video's length.
class AvVideoStream : public VideoStream {
  public:
    static constexpr std::size_t kFramesAhead = 3;

    // Without a library the stream fails at once.
    AvVideoStream(std::shared_ptr<const AvLibrary> library, std::shared_ptr<const std::string> file,
                  VideoDecoder::Limits limits);
    ~AvVideoStream() override;
    AvVideoStream(const AvVideoStream&) = delete;
    AvVideoStream& operator=(const AvVideoStream&) = delete;

    std::optional<VideoFrame> FrameAt(double seconds) override;
    State state() const override;

  private:
    class Decoding;

    void Run(std::stop_token stop);
    // False when the file cannot be opened as a video; `any` tells whether a frame came out.
    bool Decode(const AvLibrary& av, std::stop_token stop, bool& any);
    // Waits for room ahead; false when asked to stop meanwhile.
    bool Queue(VideoFrame frame, std::stop_token stop);

    std::shared_ptr<const AvLibrary> library_;
    std::shared_ptr<const std::string> file_;
    VideoDecoder::Limits limits_;

    mutable std::mutex mutex_;
    std::condition_variable_any room_;
    std::deque<VideoFrame> frames_;
    bool decoderDone_ = false;
    bool failed_ = false;

    std::jthread thread_;  // last, so it is stopped and joined before the rest goes
};

}  // namespace engine

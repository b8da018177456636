#pragma once

#include <optional>

#include "engine/video/VideoFrame.h"

namespace engine {

// A video being decoded off the main loop, a few frames ahead of playback and no more. Destroying it
// stops the decoding and waits for it.
class VideoStream {
  public:
    enum class State { Decoding, Ended, Failed };

    virtual ~VideoStream() = default;
    // The newest frame whose time has come by `seconds` of playback, skipping any older ones it passes;
    // none when no new frame is due.
    virtual std::optional<VideoFrame> FrameAt(double seconds) = 0;
    // Ended once every frame was handed out; Failed when the data could not be decoded at all.
    virtual State state() const = 0;
};

}  // namespace engine

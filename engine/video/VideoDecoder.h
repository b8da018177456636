#pragma once

#include <memory>
#include <string>

#include "engine/video/VideoStream.h"

namespace engine {

// Turns a downloaded video file into frames, as a backend provides it. The limits bound what any file,
// however made, can cost: pictures are scaled down to fit, and decoding stops at the duration.
class VideoDecoder {
  public:
    struct Limits {
        int maxWidth = 360;
        int maxHeight = 640;
        double maxSeconds = 30;
    };

    virtual ~VideoDecoder() = default;
    // Starts decoding `file` at once; the stream reports Failed if it is not a video it can play.
    virtual std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> file, Limits limits) = 0;
};

}  // namespace engine

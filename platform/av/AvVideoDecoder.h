#pragma once

#include "engine/video/VideoDecoder.h"

namespace engine {

// The desktop's video decoder: libavformat and libavcodec read the file from memory (never from an
// address of their own), libswscale scales each picture to fit the limits and turns it into RGBA.
class AvVideoDecoder : public VideoDecoder {
  public:
    std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> file, Limits limits) override;
};

}  // namespace engine

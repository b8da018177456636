#pragma once

#include <memory>
#include <string>

#include "engine/video/VideoDecoder.h"

namespace engine {

class AvLibrary;

// The desktop's video decoder: libavformat and libavcodec read the file from memory (never from an
// address of their own), libswscale scales each picture to fit the limits and turns it into RGBA. The
// libraries are opened with the first video; without them every video fails, and the game plays on.
class AvVideoDecoder : public VideoDecoder {
  public:
    AvVideoDecoder();
    ~AvVideoDecoder() override;

    std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> file, Limits limits) override;

  private:
    std::shared_ptr<const AvLibrary> library_;
    bool opened_ = false;
};

}  // namespace engine

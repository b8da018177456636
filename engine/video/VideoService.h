#pragma once

#include <memory>

#include "engine/video/VideoDecoder.h"

namespace engine {

// Where a video player finds its decoder: world.Get<VideoService>().decoder(). The local stand-in
// until a backend puts a real one in.
class VideoService {
  public:
    VideoService();

    VideoDecoder& decoder() { return *decoder_; }
    // None puts back the stand-in.
    void SetDecoder(std::shared_ptr<VideoDecoder> decoder);

  private:
    std::shared_ptr<VideoDecoder> decoder_;
};

}  // namespace engine

#pragma once

#include "engine/video/VideoDecoder.h"

namespace engine {

// The decoder of a build without one (headless runs): nothing decodes, so a player shows no picture
// and its owner shows whatever stands in for the video.
class NoVideoDecoder : public VideoDecoder {
  public:
    std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string>, Limits) override;
};

}  // namespace engine

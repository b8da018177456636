#pragma once

#include "engine/video/VideoDecoder.h"

namespace engine {

// The decoder's stand-in where no backend put one in (headless runs): any file that arrived plays as
// a plain grey picture for kSeconds at kFramesPerSecond, on whatever clock drives the player, so a
// trailer starts, runs and ends on the virtual clock like a real one. An empty file fails, as it
// would in a real decoder.
class LocalVideoDecoder : public VideoDecoder {
  public:
    static constexpr double kSeconds = 3.0;
    static constexpr int kFramesPerSecond = 10;
    static constexpr int kWidth = 36;
    static constexpr int kHeight = 64;

    std::unique_ptr<VideoStream> Open(std::shared_ptr<const std::string> file, Limits limits) override;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One decoded picture of a video: RGBA, 8 bits a channel, rows from the top, shown at `time` seconds.
struct VideoFrame {
    int width = 0;
    int height = 0;
    double time = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine

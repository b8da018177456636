#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The smaller pictures of an RGBA texture's mipmap chain, made on the CPU. The software GL makes its
// own by drawing each level with a blit shader that it first compiles, which costs the first textured
// frame more than drawing it; this gives the same averages for the price of a few small loops.
class MipChain {
  public:
    struct Level {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
    };

    // The next level down, as GL sizes it (each side halved, rounded down, at least 1): every texel the
    // bilinear average of the source around its centre, so an even side averages exact 2x2 blocks.
    static Level Halve(const uint8_t* rgba, int width, int height);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// Writes RGBA8 pixels to a PNG file. GL reads rows bottom-up, so rows can be flipped on the way out.
class PngWriter {
  public:
    static bool Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<uint8_t>& rgba, bool flipRows);
};

}  // namespace engine

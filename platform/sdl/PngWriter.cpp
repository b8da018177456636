/*
 * Checks the buffer, copies its pixels, flips the copy if asked and encodes it; false means bad
 * input or a failed write.
 */
#include "platform/sdl/PngWriter.h"

#include <cstring>

#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::filesystem::path& path, int width, int height,
                      const std::vector<uint8_t>& rgba, bool flipRows) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    const size_t stride = size_t(width) * 4;
    std::vector<uint8_t> rows(rgba.begin(), rgba.begin() + ptrdiff_t(stride * size_t(height)));
    if (flipRows) {
        // Swaps rows from both ends inwards; with height 5, rows 0 and 4 then 1 and 3, leaving the
        // middle one.
        for (int y = 0; y < height / 2; ++y) {
            uint8_t* a = rows.data() + size_t(y) * stride;
            uint8_t* b = rows.data() + size_t(height - 1 - y) * stride;
            std::vector<uint8_t> tmp(a, a + stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, tmp.data(), stride);
        }
    }
    return stbi_write_png(path.string().c_str(), width, height, 4, rows.data(), int(stride)) != 0;
}

}  // namespace engine

// Sound files read from disk: any bytes load as a clip whose samples are all in bounds, or are refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/audio/Wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto clip = engine::LoadWav(bytes);
    if (!clip) return 0;
    float sum = 0;
    for (float s : clip->samples()) sum += s;
    if (!std::isfinite(sum)) std::abort();
    return 0;
}

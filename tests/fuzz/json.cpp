// Untrusted JSON: whatever the text, parsing returns a value or nothing, and printing what it
// returns never throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::JsonLimits limits;
    limits.maxDepth = 16;
    if (auto value = engine::ParseJson(text, limits)) (void)engine::DumpJson(*value);
    return 0;
}

// A shared picture's Base64 text: any text decodes to at most the bound, or to nothing; what is
// accepted is the one text of its bytes, so encoding them again gives it back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform/Base64.h"

namespace {

constexpr std::size_t kBound = 4096;

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<std::vector<std::byte>> bytes = engine::Base64::Decode(text, kBound);
    if (!bytes) return 0;
    Expect(bytes->size() <= kBound);
    Expect(engine::Base64::Encode(*bytes) == text);
    return 0;
}

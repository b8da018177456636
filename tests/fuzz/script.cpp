// Headless scripts come from files and standard input: parsing any text ends in a script or an error
// that names a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = engine::Script::Parse(text, error);
    if (!script && error.rfind("line ", 0) != 0) std::abort();
    return 0;
}

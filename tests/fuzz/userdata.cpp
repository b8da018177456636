// The saved record under "_data": any text either reads into a record that saves back to JSON that
// reads again, or is refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    UserData record;
    if (!UserData::FromJson(text, record)) return 0;
    UserData again;
    if (!UserData::FromJson(record.ToJson(), again)) std::abort();
    if (again.ToJson() != record.ToJson()) std::abort();
    return 0;
}

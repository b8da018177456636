// The first-name pools under names/ are plain text, one name a line: any bytes give names that are
// neither blank nor comments nor padded, one per line at most, and the names written one a line read
// back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/NamePools.h"

namespace {

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

bool Padding(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = NamePools::Parse(text);
    size_t lines = 1;
    for (char c : text)
        lines += c == '\n';
    Expect(names.size() <= lines);
    std::string written;
    for (const std::string& name : names) {
        Expect(!name.empty() && name.front() != '#' && name.find('\n') == std::string::npos);
        Expect(!Padding(name.front()) && !Padding(name.back()));
        written += name + "\n";
    }
    Expect(NamePools::Parse(written) == names);
    return 0;
}

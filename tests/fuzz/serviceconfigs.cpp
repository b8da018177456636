// The "ServiceConfigurations" on/off list ships as an asset: any text gives a list of at most the
// entry limit that reads the same when written back, and whose switches answer for their names as the
// first matching entry says; a package with no entry stays on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "servicekit/core/ServiceConfigurations.h"

namespace {

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string Written(const vornex::ServiceConfigurations& list) {
    nlohmann::ordered_json configs = nlohmann::ordered_json::array();
    for (const vornex::ServiceConfiguration& entry : *list.configs)
        configs.push_back({{"name", entry.name}, {"enable", entry.enable}});
    return engine::DumpJson({{"configs", configs}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const vornex::ServiceConfigurations list = vornex::ServiceConfigurations::FromText(text);
    Expect(list.configs.has_value() && list.configs->size() <= vornex::ServiceConfigurations::kMaxEntries);

    Expect(list.IsEnable(""));
    size_t longest = 0;
    for (const vornex::ServiceConfiguration& entry : *list.configs)
        longest = std::max(longest, entry.name.size());
    Expect(list.IsEnable(std::string(longest + 1, 'x')));
    for (size_t i = 0; i < list.configs->size(); ++i) {
        const vornex::ServiceConfiguration& entry = (*list.configs)[i];
        if (entry.name.empty()) continue;
        bool first = true;
        for (size_t j = 0; j < i && first; ++j)
            first = !SameIgnoringCase((*list.configs)[j].name, entry.name);
        if (first) Expect(list.IsEnable(entry.name) == entry.enable);
    }

    const std::string written = Written(list);
    const vornex::ServiceConfigurations again = vornex::ServiceConfigurations::FromText(written);
    Expect(Written(again) == written);
    return 0;
}

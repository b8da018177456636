/*
 * FromText builds the list from JSON and IsEnable searches it by package name. Reading starts from
 * an empty list and returns whatever was gathered when a problem stops it, so a damaged asset
 * costs only the switches that could not be read.
 */
#include "servicekit/core/ServiceConfigurations.h"

#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "servicekit/core/ConfigurationService.h"

namespace vornex {

namespace {

// Changes only A to Z; other bytes, including those of UTF-8 text, must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep the index within b below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

void Problem(std::string_view what) {
    engine::Log::Warning("ServiceConfigurations: " + std::string(what));
}

std::optional<ServiceConfiguration> ReadEntry(const nlohmann::ordered_json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto name = entry.find("name");
    auto enable = entry.find("enable");
    // Values are not converted: "enable": 1 or "enable": "false" rejects the entry. Checking the
    // types first keeps get from throwing.
    if (name == entry.end() || !name->is_string() || enable == entry.end() || !enable->is_boolean())
        return std::nullopt;
    return ServiceConfiguration{name->get<std::string>(), enable->get<bool>()};
}

}  // namespace

bool ServiceConfigurations::IsEnable(std::string_view serviceName) const {
    if (serviceName.empty() || !configs) return true;
    // The first match wins: with "Ads" off followed by "ads" on, asking for "ADS" gives false.
    for (const ServiceConfiguration& entry : *configs)
        if (SameIgnoringCase(entry.name, serviceName)) return entry.enable;
    return true;
}

ServiceConfigurations ServiceConfigurations::FromText(std::string_view text) {
    ServiceConfigurations list;
    list.configs.emplace();
    std::optional<nlohmann::ordered_json> document =
        engine::ParseJson(text, ConfigurationService::kAssetLimits);
    if (!document || !document->is_object()) {
        engine::Log::Error("ServiceConfigurations: not a JSON object; every service stays on");
        return list;
    }
    auto configs = document->find("configs");
    // An object without "configs" is accepted silently as an empty list.
    if (configs == document->end()) return list;
    if (!configs->is_array()) {
        Problem("\"configs\" is not a list; every service stays on");
        return list;
    }
    for (const auto& entry : *configs) {
        // Only accepted entries count towards the limit, so skipped ones use up no room. Once 256
        // are held, the next entry ends the loop unread; a list of exactly 256 gives no warning.
        if (list.configs->size() == kMaxEntries) {
            Problem("too many entries; the rest are ignored");
            break;
        }
        std::optional<ServiceConfiguration> read = ReadEntry(entry);
        if (!read) {
            Problem("an entry without a text \"name\" and a true/false \"enable\" is skipped");
            continue;
        }
        list.configs->push_back(std::move(*read));
    }
    return list;
}

}  // namespace vornex

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "servicekit/core/ServiceConfiguration.h"

namespace vornex {

// The on/off list of service packages, from the text asset "ServiceConfigurations":
//   { "configs": [ { "name": "ZabIronSource", "enable": false }, ... ] }
// A package with no entry is on.
class ServiceConfigurations {
  public:
    static constexpr size_t kMaxEntries = 256;

    // None: every package is on.
    std::optional<std::vector<ServiceConfiguration>> configs;

    // True for an empty name, with no list, or with no entry for the name; otherwise the first
    // matching entry's switch. Names match ignoring ASCII letter case.
    bool IsEnable(std::string_view serviceName) const;

    // The asset is outside data: a text that is not a JSON object, or a "configs" that is not a list,
    // leaves every package on; entries without a text name and a true/false switch are skipped.
    // Each problem is logged.
    static ServiceConfigurations FromText(std::string_view text);
};

}  // namespace vornex

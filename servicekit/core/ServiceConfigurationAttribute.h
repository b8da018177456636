#pragma once

#include <string>

namespace vornex {

// The mark that names a service's configuration asset: the resource path it loads from, and the
// asset's class by name. A class carries it as `static ServiceConfigurationAttribute
// ServiceConfiguration()`; derived classes share their base's.
struct ServiceConfigurationAttribute {
    std::string Name;
    std::string Type;
};

}  // namespace vornex

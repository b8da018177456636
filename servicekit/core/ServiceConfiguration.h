#pragma once

#include <string>

namespace vornex {

// One entry of the on/off list: a package name and whether its services are created.
struct ServiceConfiguration {
    std::string name;
    bool enable = true;
};

}  // namespace vornex

#pragma once

#include <optional>
#include <string>

namespace vornex {

// The mark that makes the container create a class as a service. A class carries it as a static
// member function `static InjectServiceAttribute InjectService()`, which a derived class inherits.
struct InjectServiceAttribute {
    static constexpr int kAnyPlatform = -1;

    int Order = 0;  // creation order, ascending; equal keys keep declaration order
    bool IsMonobehavior = false;
    int TargetPlatform = kAnyPlatform;  // the platform code it is for
    bool SingleOnTop = false;
    bool Enable = true;                                 // false: never created
    std::optional<std::string> Package = std::nullopt;  // its name in the on/off list
};

}  // namespace vornex

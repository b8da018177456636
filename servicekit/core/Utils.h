#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "servicekit/core/ServiceMark.h"
#include "servicekit/core/ServiceModule.h"

namespace vornex {

// Discovery over the loaded modules' tables of service classes.
class Utils {
  public:
    Utils() = delete;

    // The classes of the first module named `moduleName` that carry `mark`, in declaration order.
    // No such module is an error: logged, and nothing found.
    static std::vector<const ServiceRegistration*> FindTypesWithAttribute(
        ServiceMark mark, std::string_view moduleName, std::span<const ServiceModule* const> modules);

    // A class by name: the short or full name in the module named `moduleName`, or with an empty
    // module name in any module, the first module (in load order) that has it winning.
    static const ServiceRegistration* FindClass(std::string_view moduleName, std::string_view className,
                                                std::span<const ServiceModule* const> modules);
};

}  // namespace vornex

#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "servicekit/core/ServiceRegistration.h"

namespace vornex {

// A code module as the container sees it: its short name and its service classes in declaration
// order, which is the order the container discovers them in.
struct ServiceModule {
    std::string name;
    std::vector<ServiceRegistration> classes;

    const ServiceRegistration* Find(std::type_index type) const {
        for (const ServiceRegistration& row : classes)
            if (row.type == type) return &row;
        return nullptr;
    }
};

}  // namespace vornex

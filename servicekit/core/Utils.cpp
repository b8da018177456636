/*
 * Looks up service classes by mark or by name in the modules' tables. Modules and classes are
 * searched in list order, and null modules are skipped. The pointers returned lead into a module's
 * classes vector, so they hold only while that vector is neither changed nor destroyed.
 */
#include "servicekit/core/Utils.h"

#include <string>

#include "engine/platform/Log.h"

namespace vornex {

namespace {

const ServiceModule* FindModule(std::string_view name, std::span<const ServiceModule* const> modules) {
    for (const ServiceModule* module : modules)
        if (module && module->name == name) return module;
    return nullptr;
}

const ServiceRegistration* FindIn(const ServiceModule& module, std::string_view className) {
    // Full names first: a short name shared by two namespaces must not hide the one asked for.
    for (const ServiceRegistration& row : module.classes)
        if (row.fullName == className) return &row;
    for (const ServiceRegistration& row : module.classes)
        if (row.name == className) return &row;
    return nullptr;
}

}  // namespace

std::vector<const ServiceRegistration*> Utils::FindTypesWithAttribute(
    ServiceMark mark, std::string_view moduleName, std::span<const ServiceModule* const> modules) {
    std::vector<const ServiceRegistration*> found;
    const ServiceModule* module = FindModule(moduleName, modules);
    if (!module) {
        engine::Log::Error("No loaded code module is named \"" + std::string(moduleName) + "\"");
        return found;
    }
    for (const ServiceRegistration& row : module->classes)
        if (row.Has(mark)) found.push_back(&row);
    return found;
}

const ServiceRegistration* Utils::FindClass(std::string_view moduleName, std::string_view className,
                                            std::span<const ServiceModule* const> modules) {
    if (!moduleName.empty()) {
        const ServiceModule* module = FindModule(moduleName, modules);
        // An unknown module is not logged here; the caller gets null, just as for an unknown
        // class.
        return module ? FindIn(*module, className) : nullptr;
    }
    // Each module is tried by full and then by short name before the next, so a short-name match
    // in an earlier module wins over a full-name match in a later one.
    for (const ServiceModule* module : modules)
        if (const ServiceRegistration* row = module ? FindIn(*module, className) : nullptr) return row;
    return nullptr;
}

}  // namespace vornex

/*
 * Builds the rows from which a service class can be named, queried for its marks and created.
 * Of<T> settles what depends on T at compile time, namely which marks exist and which factory
 * fits, and puts the rest behind std::function members. After that a row can be used by code that
 * does not know T.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/PlainService.h"
#include "servicekit/core/ServiceConfigurationAttribute.h"
#include "servicekit/core/ServiceHandle.h"
#include "servicekit/core/ServiceMark.h"
#include "servicekit/core/StartupServiceAttribute.h"

namespace vornex {

// One row of a module's table of service classes: the class's names and marks, and how to make one.
// Of<T> reads the marks off the class itself, so a derived class picks up what its base declares.
struct ServiceRegistration {
    std::string fullName;  // "vornex::IronSourceRewardedVideo"
    std::string name;      // "IronSourceRewardedVideo"
    // A placeholder until Of<T> sets it; std::type_index has no default constructor.
    std::type_index type = typeid(void);
    std::optional<InjectServiceAttribute> inject;
    std::optional<StartupServiceAttribute> startup;
    std::optional<ServiceConfigurationAttribute> configuration;
    bool isComponent = false;
    // Of<T> fills only the factory that matches isComponent. The other stays empty, and calling an
    // empty std::function throws std::bad_function_call, so check isComponent first.
    std::function<engine::Component&(engine::Object&)> addComponent;  // components
    std::function<std::shared_ptr<PlainService>()> construct;         // plain objects
    std::function<bool(const ServiceHandle&)> isInstance;

    bool Has(ServiceMark mark) const;

    template <class T>
    static ServiceRegistration Of(std::string fullName);
};

inline bool ServiceRegistration::Has(ServiceMark mark) const {
    switch (mark) {
        case ServiceMark::Inject:
            return inject.has_value();
        case ServiceMark::Startup:
            return startup.has_value();
        case ServiceMark::Configuration:
            return configuration.has_value();
    }
    return false;
}

template <class T>
ServiceRegistration ServiceRegistration::Of(std::string fullName) {
    constexpr bool kComponent = std::is_base_of_v<engine::Component, T>;
    static_assert(kComponent || std::is_base_of_v<PlainService, T>,
                  "a service is a scene component or derives from PlainService");
    ServiceRegistration row;
    // The short name is cut out before fullName is moved from below. In
    // "vornex::IronSourceRewardedVideo" rfind gives 6, so the short name starts at 8; a name
    // without "::" is used whole.
    size_t colon = fullName.rfind("::");
    row.name = colon == std::string::npos ? fullName : fullName.substr(colon + 2);
    row.fullName = std::move(fullName);
    row.type = typeid(T);
    if constexpr (requires { T::InjectService(); }) row.inject = T::InjectService();
    if constexpr (requires { T::StartupService(); }) row.startup = T::StartupService();
    if constexpr (requires { T::ServiceConfiguration(); }) row.configuration = T::ServiceConfiguration();
    row.isComponent = kComponent;
    if constexpr (kComponent) {
        row.addComponent = [](engine::Object& object) -> engine::Component& {
            return object.AddComponent<T>();
        };
    } else {
        row.construct = [] { return std::shared_ptr<PlainService>(std::make_shared<T>()); };
    }
    // Matches by dynamic_cast, so a handle to a class derived from T counts too, and one whose
    // component is gone does not.
    row.isInstance = [](const ServiceHandle& handle) { return handle.As<T>() != nullptr; };
    return row;
}

}  // namespace vornex

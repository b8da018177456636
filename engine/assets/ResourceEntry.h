#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

// One asset held by Resources with its exact type, so a look-up for another type can be refused. A
// lazy one has no asset until it is first asked for; `make` builds it then.
struct ResourceEntry {
    std::type_index type;
    std::shared_ptr<const void> asset;
    std::function<std::shared_ptr<const void>()> make;

    template <class T>
    static ResourceEntry Of(std::shared_ptr<const T> asset) {
        return {std::type_index(typeid(T)), std::move(asset), {}};
    }
    // A readable name for warnings ("engine::TextAsset" rather than the mangled one).
    static std::string NameOf(std::type_index type);
};

}  // namespace engine

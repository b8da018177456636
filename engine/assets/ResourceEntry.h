#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace engine {

// One asset held by Resources with its exact type, so a look-up for another type can be refused. A
// lazy one has no asset until it is first asked for; `make` builds it then. One held only while used
// keeps `make` and a weak `used` instead of the asset, and is made anew once everyone has let go.
struct ResourceEntry {
    std::type_index type;
    std::shared_ptr<const void> asset;
    std::function<std::shared_ptr<const void>()> make;
    bool whileUsed = false;
    std::weak_ptr<const void> used{};

    template <class T>
    static ResourceEntry Of(std::shared_ptr<const T> asset) {
        return {std::type_index(typeid(T)), std::move(asset), {}, false, {}};
    }
    // A readable name for warnings ("engine::TextAsset" rather than the mangled one).
    static std::string NameOf(std::type_index type);
};

}  // namespace engine

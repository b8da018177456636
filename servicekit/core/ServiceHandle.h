#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "servicekit/core/PlainService.h"

namespace vornex {

// One entry of the container's list: a scene component (owned by its object, read as none once that
// is gone) or a plain object the container owns.
class ServiceHandle {
  public:
    explicit ServiceHandle(engine::Component& component) : component_(&component) {}
    explicit ServiceHandle(std::shared_ptr<PlainService> plain) : plain_(std::move(plain)) {}

    // The service as a T (its class, a base, or an interface it implements), or none.
    template <class T>
    T* As() const {
        if (plain_) return dynamic_cast<T*>(plain_.get());
        if (engine::Component* component = component_.get()) return dynamic_cast<T*>(component);
        return nullptr;
    }
    bool isComponent() const { return !plain_; }
    // Its dynamic class, for looking a class up at run time; none once a component is gone.
    const std::type_info* type() const;

  private:
    engine::Ref<engine::Component> component_;
    std::shared_ptr<PlainService> plain_;
};

inline const std::type_info* ServiceHandle::type() const {
    if (plain_) return &typeid(*plain_);
    if (engine::Component* component = component_.get()) return &typeid(*component);
    return nullptr;
}

}  // namespace vornex

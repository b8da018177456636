/*
 * Ties a tween to the thing it animates, by an address to match on and, for scene targets, a
 * reference whose liveness Alive checks according to kind.
 */
#include "engine/runtime/TweenTarget.h"

#include "engine/scene/Object.h"

namespace engine {

TweenTarget::TweenTarget(Object& object) : key_(&object), kind_(Kind::Object), object_(&object) {}

TweenTarget::TweenTarget(Component& component)
    : key_(&component), kind_(Kind::Component), component_(&component) {}

TweenTarget::TweenTarget(Transform& transform) : TweenTarget(transform.object()) {}

bool TweenTarget::Alive() const {
    switch (kind_) {
        case Kind::Key:
            return true;
        case Kind::Object: {
            const Object* object = object_.get();
            return object && !object->destroyed();
        }
        case Kind::Component: {
            const Component* component = component_.get();
            return component && !component->destroyed();
        }
    }
    // Each kind has returned by now; this gives the function a value on every path.
    return false;
}

}  // namespace engine

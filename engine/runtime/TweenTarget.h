#pragma once

#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Object;
class Transform;

// What a tween animates: the key that KillTweens matches on, and, for scene targets, a weak reference
// that stops the tween quietly once the target is destroyed. A transform's tweens are keyed by its
// object, so killing either the object or the transform stops them. A bare key has no lifetime; the
// caller keeps whatever its getter and setter touch alive.
class TweenTarget {
  public:
    TweenTarget() = default;
    TweenTarget(Object& object);
    TweenTarget(Component& component);
    TweenTarget(Transform& transform);
    explicit TweenTarget(const void* key) : key_(key) {}

    const void* key() const { return key_; }
    // False once a scene target is destroyed (or its destroy is pending this frame).
    bool Alive() const;
    bool Matches(const TweenTarget& other) const { return key_ && key_ == other.key_; }

  private:
    enum class Kind { Key, Object, Component };

    const void* key_ = nullptr;
    Kind kind_ = Kind::Key;
    Ref<Object> object_;
    Ref<Component> component_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

#include "engine/runtime/Routine.h"

namespace engine {

class Object;
class Transform;
class World;

// A behaviour attached to a scene object. The world calls the lifecycle hooks in this order:
//   Awake        once, when the component first exists on an active object (after a template is fully built)
//   OnEnable     each time it becomes active and enabled
//   Start        once, at the start of the first frame after it became active and enabled
//   FixedUpdate  every fixed step (0.02 s of game time)
//   Update       every frame
//   LateUpdate   every frame, after routines and tweens
//   OnDisable    each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy    once, when the destroy takes effect at the end of the frame or the world ends
//   OnApplicationPause(bool) / OnApplicationQuit  on the application's events
class Component : public std::enable_shared_from_this<Component> {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then belongs to this component and ends when
    // the object is destroyed or deactivated. On an inactive object nothing starts.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Overrides never call these: the base's own tells the world the type has nothing to do in that
    // phase, and the world stops visiting it there.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class Object;
    friend class World;
    friend class RoutineRunner;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroyCalled_ = false;
    bool destroyRequested_ = false;
    uint8_t idlePhases_ = 0;  // the World::kIdle… phases this type does not override
};

}  // namespace engine

/*
 * Routes a component's calls through the object that owns it and that object's world. The pointer
 * to the owner stays null until Object::Attach sets it, so a component's constructor must not use
 * them.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}

World& Component::world() const {
    return object_->world();
}

// Setting the value it already has returns early, so the world hears only of real changes.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().OnEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyCalled_ && object_->activeInHierarchy();
}

bool Component::destroyed() const {
    return destroyRequested_ || destroyCalled_ || object_->destroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    world().routines().StopAll(*this);
}

void Component::FixedUpdate() {
    idlePhases_ |= World::kIdleFixedUpdate;
}

void Component::Update() {
    // The bits add up: a type that overrides none of the three phases ends at 1 | 2 | 4 = 7.
    idlePhases_ |= World::kIdleUpdate;
}

void Component::LateUpdate() {
    idlePhases_ |= World::kIdleLateUpdate;
}

}  // namespace engine

/*
 * Records the object's pose in the target's frame on Attach and rebuilds the world pose from it in
 * each LateUpdate, until Detach or the loss of the target leaves the object where it is.
 */
#include "gameplay/CameraFollow.h"

#include "engine/scene/Transform.h"

void CameraFollow::Attach(engine::Object& target) {
    target_ = &target;
    const engine::Transform& anchor = target.transform();
    glm::quat inverse = glm::inverse(anchor.rotation());
    // Rotation alone is undone, so scaling the target doesn't change the distance.
    localPosition_ = inverse * (transform().position() - anchor.position());
    localRotation_ = inverse * transform().rotation();
}

void CameraFollow::Detach() {
    target_.reset();
}

void CameraFollow::LateUpdate() {
    engine::Object* target = target_.get();
    if (!target) return;
    const engine::Transform& anchor = target->transform();
    transform().SetPosition(anchor.position() + anchor.rotation() * localPosition_);
    transform().SetRotation(anchor.rotation() * localRotation_);
}

/*
 * Turns the object about its vertical axis while the left mouse button is held and isMove is set,
 * keeping the yaw between minRotation and maxRotation.
 */
#include "room/CameraRotation.h"

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"

void CameraRotation::Update() {
    const engine::Input& input = world().Get<engine::Input>();
    float movement = input.GetAxis("Mouse X");
    if (!input.GetMouseButton(0) || input.GetMouseButtonDown(0) || !isMove) return;
    // Movements from -1 to 1 are ignored, so a nearly still hand does not turn the view.
    if (movement <= 1 && movement >= -1) return;

    Y = transform().eulerAngles().y;
    transform().SetEulerAngles({X, Y - movement * speed, Z});
    float yaw = transform().eulerAngles().y;
    if (yaw > maxRotation) {
        Y = maxRotation;
        transform().SetEulerAngles({X, Y, Z});
    } else if (yaw < minRotation) {
        Y = minRotation;
        transform().SetEulerAngles({X, Y, Z});
    }
}

/*
 * Drives a CameraRotation component with a simulated finger on a bare object and checks the yaw it
 * produces. One continuous drag covers the normal turn, the stop at the end of the range and the
 * dead zone, and a second drag covers the switched-off state, so each step starts from the angle
 * the previous one left.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SimulatedTouch.h"
#include "room/CameraRotation.h"
#include "tests/game/GameFixture.h"

using CameraDrag = GameFixture;

TEST_F(CameraDrag, ASidewaysDragTurnsTheCameraWithinItsRange) {
    engine::Object& camera = world->CreateObject("RoomCamera");
    auto& rotation = camera.AddComponent<CameraRotation>();
    rotation.speed = 1;
    rotation.minRotation = 150;
    rotation.maxRotation = 210;
    rotation.X = 10;
    rotation.isMove = true;
    camera.transform().SetEulerAngles({10, 180, 0});
    engine::SimulatedTouch finger(*world);

    finger.Press({500, 900});
    EXPECT_NEAR(camera.transform().eulerAngles().y, 180, 1e-3) << "not on the frame it went down";
    finger.DragTo({600, 900}, 4);  // 25 px a frame reads 2.5 on the axis
    EXPECT_NEAR(camera.transform().eulerAngles().y, 180 - 4 * 2.5, 1e-2);
    EXPECT_NEAR(camera.transform().eulerAngles().x, 10, 1e-2);

    // 400 px over four frames is 10 on the axis each frame, which would take the yaw from 170 to
    // 130; it stops at minRotation.
    finger.DragTo({1000, 900}, 4);  // far past the end of the range
    EXPECT_NEAR(camera.transform().eulerAngles().y, 150, 1e-2);
    finger.DragTo({1005, 900}, 1);  // 0.5 on the axis: too small to count
    EXPECT_NEAR(camera.transform().eulerAngles().y, 150, 1e-2);
    finger.Release();

    // The drag now goes left, away from the limit at 150, so a turn would show if isMove were
    // ignored.
    rotation.isMove = false;
    finger.Press({500, 900});
    finger.DragTo({100, 900}, 4);
    EXPECT_NEAR(camera.transform().eulerAngles().y, 150, 1e-2);
}

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

Camera& AddCamera(World& world, const char* name, float depth) {
    Camera& camera = world.CreateObject(name).AddComponent<Camera>();
    camera.depth = depth;
    return camera;
}

}  // namespace

TEST(Cameras, TheDrawingOnesAreKeptInDepthOrderAsTheyComeAndGo) {
    World world;
    const Cameras& cameras = world.Get<Cameras>();
    EXPECT_EQ(cameras.Front(), nullptr);
    Camera& room = AddCamera(world, "Room", 1.0f);
    Camera& road = AddCamera(world, "Road", 0.0f);
    Camera& menu = AddCamera(world, "Menu", 1.0f);
    // Equal depths draw in the order their objects were made, so the newer one is on top.
    EXPECT_EQ(cameras.Drawing(), (std::vector<Camera*>{&road, &room, &menu}));
    EXPECT_EQ(cameras.Front(), &menu);

    menu.SetEnabled(false);
    EXPECT_EQ(cameras.Front(), &room);
    room.object().SetActive(false);
    EXPECT_EQ(cameras.Drawing(), (std::vector<Camera*>{&road}));
    room.object().SetActive(true);
    menu.SetEnabled(true);
    EXPECT_EQ(cameras.Drawing(), (std::vector<Camera*>{&road, &room, &menu}));

    // Gone from the moment its destroy is asked, not only once the frame has ended.
    world.Destroy(menu.object());
    EXPECT_EQ(cameras.Front(), &room);
    world.Step(0.02);
    EXPECT_EQ(cameras.Drawing(), (std::vector<Camera*>{&road, &room}));
    room.depth = -1.0f;  // depth is read when asked
    EXPECT_EQ(cameras.Front(), &road);
}

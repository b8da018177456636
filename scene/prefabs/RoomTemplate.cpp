/*
 * Builds the doctor's room as one object tree under a single "Room" object and hands its pieces to
 * the SettingRoom component on it. Build adds that component first, and the steps after it fill in
 * its renderers, material lists, furniture slot, doctor and camera. The shell is placed from the
 * inside faces given in the header, so the slabs take their thickness outward. Its parts are
 * looked up again by name to be marked static, which ties that list to the names used at creation.
 */
#include "scene/prefabs/RoomTemplate.h"

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "room/CameraRotation.h"
#include "room/SettingRoom.h"
#include "scene/art/RoomArt.h"
#include "scene/art/RoomKit.h"
#include "scene/prefabs/DoctorFigure.h"

namespace {

using engine::Object;
using glm::vec3;

constexpr float kHalf = 4.3f;
constexpr float kThick = 0.2f;
// The centre is -4.12 - 0.1 = -4.22, so the inner face stays on kWallInside and a change of kThick
// moves only the outer one.
constexpr float kWallCentre = RoomTemplate::kWallInside - kThick * 0.5f;

// Keeps the order of the names, so entry 0 is the look Build starts with. The array reference
// takes exactly three names; another count does not compile.
std::vector<std::shared_ptr<engine::Material>> Looks(const RoomArt& art, const char* const (&names)[3]) {
    return {art.Paint(names[0]), art.Paint(names[1]), art.Paint(names[2])};
}

// The rightmost matrix applies first, so the box is scaled about its own origin and then moved;
// the other order would scale the centre too.
glm::mat4 BoxPlacement(vec3 centre, vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
}

// Both walls in one mesh, so one renderer and one material dress them together.
engine::MeshRenderer& Walls(engine::World& world, Object& room, const RoomArt& art) {
    // The extra 0.4 covers the floor and ceiling slabs, 0.2 each. The height is 5.2 - 0.27 + 0.4 =
    // 5.33 and the centre 2.735, so the walls run from 0.07 to 5.4 and close the edges. These
    // figures are written out and must follow kThick if it changes.
    float height = RoomTemplate::kCeilingBottom - RoomTemplate::kFloorTop + 0.4f;
    float y = RoomTemplate::kFloorTop + height * 0.5f - 0.2f;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->Append(*art.box(), BoxPlacement({0.0f, y, kWallCentre}, {2.0f * kHalf, height, kThick}), false);
    mesh->Append(*art.box(), BoxPlacement({kWallCentre, y, 0.0f}, {kThick, height, 2.0f * kHalf}), false);
    Object& walls = world.CreateObject("Walls", &room);
    return walls.AddComponent<engine::MeshRenderer>(mesh, art.Paint(RoomArt::kWallpapers[0]));
}

void Window(RoomKit& kit, Object& room) {
    // Standing 0.03 off the wall, the 0.06 deep frame just touches it. The front faces then step
    // outward, frame 0.03, sky 0.035, bars 0.05, so the sky shows in front of the frame and the
    // bars in front of the sky.
    Object& window = kit.Group("Window", &room, {2.7f, 2.7f, RoomTemplate::kWallInside + 0.03f});
    kit.Box("Frame", &window, {0.0f, 0.0f, 0.0f}, {1.3f, 1.3f, 0.06f}, "White");
    kit.Box("Sky", &window, {0.0f, 0.0f, 0.02f}, {1.1f, 1.1f, 0.03f}, "Screen");
    kit.Box("BarUp", &window, {0.0f, 0.0f, 0.04f}, {0.05f, 1.1f, 0.02f}, "White");
    kit.Box("BarAcross", &window, {0.0f, 0.0f, 0.04f}, {1.1f, 0.05f, 0.02f}, "White");
    kit.Box("Sill", &window, {0.0f, -0.7f, 0.1f}, {1.4f, 0.06f, 0.2f}, "White");
}

void Skirting(RoomKit& kit, Object& room) {
    // Half the board's height above the floor, so it spans 0.27 to 0.39; the 0.015 below does the
    // same for its thickness against the wall.
    float y = RoomTemplate::kFloorTop + 0.06f;
    kit.Box("SkirtingBack", &room, {0.0f, y, RoomTemplate::kWallInside + 0.015f},
            {2.0f * kHalf, 0.12f, 0.03f}, "WoodDark");
    kit.Box("SkirtingLeft", &room, {RoomTemplate::kWallInside + 0.015f, y, 0.0f},
            {0.03f, 0.12f, 2.0f * kHalf}, "WoodDark");
}

Object& Camera(engine::World& world, Object& room, SettingRoom& script) {
    const SettingRoom::Viewpoint& home = SettingRoom::Home();
    Object& camera = world.CreateObject("RoomCamera", &room);
    camera.transform().SetLocalPosition(home.localPosition);
    camera.transform().SetLocalEulerAngles(home.eulerAngles);
    auto& lens = camera.AddComponent<engine::Camera>();
    lens.fieldOfView = home.fieldOfView;
    lens.backgroundColor = {0.86f, 0.83f, 0.78f, 1.0f};
    // Drawn after the stage camera, which the shop may leave on when it is entered from a result.
    lens.depth = 1.0f;
    auto& drag = camera.AddComponent<CameraRotation>();
    drag.speed = 1.0f;
    // Seeded from the same viewpoint as the transform, so the drag angles and the camera's real
    // orientation agree at the start.
    drag.X = home.eulerAngles.x;
    drag.Z = home.eulerAngles.z;
    drag.minRotation = 170.0f;
    drag.maxRotation = 265.0f;
    script.camScript = &drag;
    camera.SetActive(false);
    return camera;
}

}  // namespace

engine::Object& RoomTemplate::Build(engine::World& world, engine::Object* parent) {
    const RoomArt& art = world.Get<RoomArt>();
    RoomKit kit(world);
    Object& room = kit.Group("Room", parent, kPlace);
    auto& script = room.AddComponent<SettingRoom>();

    // Half a thickness down puts the centre at 0.17 and the top at 0.27. The ceiling mirrors this
    // with its centre at 5.3 and its underside at 5.2.
    script.floor = kit.Box("Floor", &room, {0.0f, kFloorTop - kThick * 0.5f, 0.0f},
                           {2.0f * kHalf, kThick, 2.0f * kHalf}, RoomArt::kFloors[0])
                       .GetComponent<engine::MeshRenderer>();
    script.ceiling = kit.Box("Ceiling", &room, {0.0f, kCeilingBottom + kThick * 0.5f, 0.0f},
                             {2.0f * kHalf, kThick, 2.0f * kHalf}, RoomArt::kCeilings[0])
                         .GetComponent<engine::MeshRenderer>();
    script.wallpaper = &Walls(world, room, art);
    script.matFloor = Looks(art, RoomArt::kFloors);
    script.matCeilling = Looks(art, RoomArt::kCeilings);
    script.matWallpaper = Looks(art, RoomArt::kWallpapers);
    Window(kit, room);
    Skirting(kit, room);
    // The shell of the room never moves: the shop swaps the looks of its floor, ceiling and walls,
    // which the renderer sees, and the furniture, the doctor and the camera stay free to move.
    for (const char* shell : {"Floor", "Ceiling", "Walls", "Window", "SkirtingBack", "SkirtingLeft"})
        if (Object* part = room.Find(shell)) part->SetStatic(true);

    script.parent = &kit.Group("Furniture", &room);
    Object& doctor = kit.Group("Doctor", &room, kDoctorPlace, {0.0f, kDoctorYaw, 0.0f});
    script.doctorStaff = DoctorFigure::Build(world, doctor);
    script.cam = &Camera(world, room, script);
    return room;
}

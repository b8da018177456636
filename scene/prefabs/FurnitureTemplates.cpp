/*
 * Turns a category and variant number into a piece of room furniture assembled from primitives.
 * RegisterAll loops over the numbers, takes the matching entry of kBuilders through For and
 * registers it under a path made from the furniture's resource name and the variant digit. Running
 * such an entry makes a RoomKit on the given world, opens a named root through Root, hangs the
 * parts on it in the root's own space and returns that root. No state is kept between builds, but
 * the numbers a builder passes to Root must agree with its place in the table.
 */
#include "scene/prefabs/FurnitureTemplates.h"

#include <cmath>
#include <string>

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "room/SettingRoom.h"
#include "scene/art/RoomKit.h"

namespace {

using engine::Object;
using engine::World;
using glm::vec3;

// Tables stand this high, so the object on the table sits on every one of them.
constexpr float kTableTop = 0.99f;
// The lamp hangs this far below the ceiling.
constexpr float kCord = 0.42f;
// Turns a piece's own y axis onto x, or onto z.
constexpr vec3 kAlongX{0.0f, 0.0f, 90.0f};
// Both turns are used on cylinders and a capsule, which look the same from either end, so it does
// not matter which way the turned axis points.
constexpr vec3 kAlongZ{90.0f, 0.0f, 0.0f};

// Joins the name the same way RegisterAll does, so a piece's root carries the last part of its
// registered path. The numbers come from the calling builder and are not checked against
// kBuilders; a mismatch would give the object the name of another piece.
Object& Root(RoomKit& kit, Object* parent, int category, int variant) {
    return kit.Group(std::string(SettingRoom::Furniture(category).resourceName) + std::to_string(variant),
                     parent);
}

// Only x and z of `half` are used, and callers leave y at 0. Each leg is centred at half its
// height, so its foot rests on y = 0: a height of 0.3 gives a centre of 0.15 and a leg from 0 to
// 0.3.
void Legs(RoomKit& kit, Object& root, vec3 half, float height, float radius, const char* material) {
    int n = 0;
    // The x loop is the outer one, so the numbering is Leg0 (-x, -z), Leg1 (-x, +z), Leg2 (+x,
    // -z), Leg3 (+x, +z).
    for (float x : {-half.x, half.x})
        for (float z : {-half.z, half.z})
            kit.Cylinder("Leg" + std::to_string(n++), &root, {x, height * 0.5f, z}, radius, height, material);
}

// A low metal cot with a blue blanket.
Object& Bed0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 1, 0);
    Legs(kit, root, {0.6f, 0.0f, 0.95f}, 0.3f, 0.03f, "Steel");
    // Spans y 0.29 to 0.37, so it sinks 1 cm onto the 0.3 high legs and leaves no gap between
    // them.
    kit.Box("Frame", &root, {0.0f, 0.33f, 0.0f}, {1.25f, 0.08f, 2.0f}, "Steel");
    kit.Box("Mattress", &root, {0.0f, 0.45f, 0.0f}, {1.2f, 0.16f, 1.95f}, "Mattress");
    // 4 cm wider than the mattress, so it hangs 2 cm over each side, and its underside at 0.52
    // dips below the mattress top at 0.53. Sharing exactly one height would make the two surfaces
    // flicker. It starts at z = -0.35, clear of the pillow, which ends at -0.525.
    kit.Box("Blanket", &root, {0.0f, 0.54f, 0.3f}, {1.24f, 0.04f, 1.3f}, "BlanketBlue");
    kit.Box("Pillow", &root, {0.0f, 0.57f, -0.7f}, {0.7f, 0.1f, 0.35f}, "Pillow");
    kit.Cylinder("HeadBar", &root, {0.0f, 0.7f, -0.98f}, 0.03f, 1.25f, "Steel", kAlongX);
    return root;
}

// A wooden bed with a tall rounded headboard, a plaid blanket and two pillows.
Object& Bed1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 1, 1);
    kit.Box("Frame", &root, {0.0f, 0.22f, 0.0f}, {1.5f, 0.44f, 2.1f}, "WoodDark");
    kit.Box("Headboard", &root, {0.0f, 0.75f, -1.0f}, {1.5f, 1.1f, 0.1f}, "WoodDark");
    // A disc as wide as the headboard, centred on its top edge at y = 1.3. The upper half shows as
    // an arch that peaks at 2.05; the lower half is hidden in the board, which has the same depth,
    // z and material.
    kit.Cylinder("HeadboardTop", &root, {0.0f, 1.3f, -1.0f}, 0.75f, 0.1f, "WoodDark", kAlongZ);
    kit.Box("Footboard", &root, {0.0f, 0.55f, 1.02f}, {1.5f, 0.5f, 0.08f}, "WoodDark");
    kit.Box("Mattress", &root, {0.0f, 0.52f, 0.02f}, {1.4f, 0.18f, 1.95f}, "Mattress");
    kit.Box("Blanket", &root, {0.0f, 0.63f, 0.25f}, {1.44f, 0.05f, 1.45f}, "BlanketPlaid");
    kit.Box("PillowL", &root, {-0.35f, 0.66f, -0.72f}, {0.55f, 0.12f, 0.35f}, "Pillow");
    kit.Box("PillowR", &root, {0.35f, 0.66f, -0.72f}, {0.55f, 0.12f, 0.35f}, "Pillow");
    return root;
}

// A four-poster bed with brass posts, a purple canopy and a round bolster.
Object& Bed2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 1, 2);
    // The lowest bit of i picks the side and the upper one the end: 0 is left back, 1 right back,
    // 2 left front, 3 right front, with the back at -z, where the bolster lies.
    for (int i = 0; i < 4; ++i) {
        float x = i % 2 == 0 ? -0.78f : 0.78f;
        float z = i < 2 ? -1.02f : 1.02f;
        kit.Cylinder("Post" + std::to_string(i), &root, {x, 1.15f, z}, 0.05f, 2.3f, "Brass");
        kit.Sphere("Finial" + std::to_string(i), &root, {x, 2.34f, z}, 0.08f, "Brass");
    }
    // Half of 1.56 by 2.04 is 0.78 by 1.02, so the corners of the frame run into the post centres.
    // That is what holds it up: its underside is at 0.13, off the floor.
    kit.Box("Frame", &root, {0.0f, 0.28f, 0.0f}, {1.56f, 0.3f, 2.04f}, "WoodCherry");
    // Spans y 2.24 to 2.32, so it covers the post ends at 2.3 while the finials, which reach 2.42,
    // still show above it.
    kit.Box("Canopy", &root, {0.0f, 2.28f, 0.0f}, {1.7f, 0.08f, 2.2f}, "Canopy");
    kit.Box("CurtainBack", &root, {0.0f, 1.85f, -1.05f}, {1.6f, 0.8f, 0.03f}, "Canopy");
    kit.Box("Mattress", &root, {0.0f, 0.52f, 0.0f}, {1.5f, 0.2f, 1.98f}, "Mattress");
    kit.Box("Blanket", &root, {0.0f, 0.64f, 0.2f}, {1.54f, 0.05f, 1.6f}, "BlanketPurple");
    kit.Capsule("Bolster", &root, {0.0f, 0.74f, -0.75f}, 0.13f, 1.3f, "Pillow", kAlongX);
    return root;
}

// A plain light-wood desk on four square legs.
Object& Table0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 2, 0);
    // The centre lies half a thickness below kTableTop, which puts the upper face exactly at 0.99.
    // The legs end at the underside, 0.91; a change of thickness has to be carried into their
    // height as well.
    kit.Box("Top", &root, {0.0f, kTableTop - 0.04f, 0.0f}, {1.6f, 0.08f, 0.9f}, "WoodLight");
    int n = 0;
    for (float x : {-0.72f, 0.72f})
        for (float z : {-0.38f, 0.38f})
            kit.Box("Leg" + std::to_string(n++), &root, {x, (kTableTop - 0.08f) * 0.5f, z},
                    {0.08f, kTableTop - 0.08f, 0.08f}, "WoodLight");
    return root;
}

// A round cherry table on one pedestal.
Object& Table1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 2, 1);
    kit.Cylinder("Top", &root, {0.0f, kTableTop - 0.03f, 0.0f}, 0.62f, 0.06f, "WoodCherry");
    // Runs from 0.03, inside the foot, to 0.93, the underside of the top. These are plain numbers,
    // so they do not follow a change of kTableTop.
    kit.Cylinder("Pedestal", &root, {0.0f, 0.48f, 0.0f}, 0.08f, 0.9f, "WoodCherry");
    kit.Cylinder("Foot", &root, {0.0f, 0.03f, 0.0f}, 0.4f, 0.06f, "WoodDark");
    return root;
}

// A glass desk on chrome legs with a block of drawers.
Object& Table2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 2, 2);
    kit.Box("Top", &root, {0.0f, kTableTop - 0.025f, 0.0f}, {1.7f, 0.05f, 0.9f}, "Glass");
    // The layers are stacked downwards from kTableTop: glass from 0.99 to 0.94, rail from 0.94 to
    // 0.90, and legs of 0.90 below that.
    kit.Box("Rail", &root, {0.0f, kTableTop - 0.07f, 0.0f}, {1.6f, 0.04f, 0.8f}, "Chrome");
    int n = 0;
    for (float x : {-0.76f, 0.76f})
        for (float z : {-0.36f, 0.36f})
            kit.Cylinder("Leg" + std::to_string(n++), &root, {x, (kTableTop - 0.09f) * 0.5f, z}, 0.03f,
                         kTableTop - 0.09f, "Chrome");
    // Spans y 0.11 to 0.89, just under the rail and clear of the floor. Its front face is at z =
    // 0.35, so the knobs at 0.37 stick out of it.
    kit.Box("Drawers", &root, {0.45f, 0.5f, 0.0f}, {0.5f, 0.78f, 0.7f}, "WoodDark");
    for (int i = 0; i < 3; ++i)
        kit.Sphere("Knob" + std::to_string(i), &root, {0.45f, 0.25f + 0.25f * float(i), 0.37f}, 0.03f,
                   "Chrome");
    return root;
}

// A stack of three books.
Object& Object0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 3, 0);
    // The origin is the table top, and each book starts where the one below ends: 0 to 0.06, 0.06
    // to 0.12, then 0.12 to 0.17. A change to one thickness shifts the books above it.
    kit.Box("BookRed", &root, {0.0f, 0.03f, 0.0f}, {0.4f, 0.06f, 0.3f}, "BookRed");
    kit.Box("BookBlue", &root, {0.02f, 0.09f, 0.01f}, {0.36f, 0.06f, 0.27f}, "BookBlue", {0.0f, 12.0f, 0.0f});
    kit.Box("BookGreen", &root, {-0.01f, 0.145f, 0.0f}, {0.33f, 0.05f, 0.25f}, "BookGreen",
            {0.0f, -8.0f, 0.0f});
    return root;
}

// A globe on a brass stand.
Object& Object1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 3, 1);
    kit.Cylinder("Base", &root, {0.0f, 0.015f, 0.0f}, 0.12f, 0.03f, "Brass");
    kit.Cylinder("Stand", &root, {0.0f, 0.12f, 0.0f}, 0.015f, 0.2f, "Brass");
    kit.Sphere("Globe", &root, {0.0f, 0.36f, 0.0f}, 0.18f, "Globe");
    // A thin upright disc of radius 0.2 through the middle of the globe. The globe's 0.18 hides
    // all but the outer 2 cm, which reads as a ring.
    kit.Cylinder("Meridian", &root, {0.0f, 0.36f, 0.0f}, 0.2f, 0.015f, "Brass", kAlongZ);
    return root;
}

// A computer: a screen on a stand and a keyboard in front of it.
Object& Object2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 3, 2);
    kit.Box("Foot", &root, {0.0f, 0.01f, 0.0f}, {0.22f, 0.02f, 0.16f}, "Black");
    kit.Box("Neck", &root, {0.0f, 0.12f, 0.0f}, {0.05f, 0.2f, 0.04f}, "Black");
    kit.Box("Monitor", &root, {0.0f, 0.38f, 0.02f}, {0.62f, 0.4f, 0.04f}, "Black");
    // The monitor's front face is at z = 0.04 and the screen fills 0.04 to 0.05, so it lies on the
    // face and is not buried in the casing.
    kit.Box("Screen", &root, {0.0f, 0.38f, 0.045f}, {0.56f, 0.34f, 0.01f}, "Screen");
    kit.Box("Keyboard", &root, {0.0f, 0.015f, 0.3f}, {0.5f, 0.03f, 0.16f}, "Chrome");
    return root;
}

// A health poster with a red cross on green stripes.
Object& Poster0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 4, 0);
    kit.Box("Sheet", &root, {0.0f, 0.0f, 0.0f}, {0.03f, 1.0f, 0.72f}, "PosterHealth");
    // Posters face +x. The sheet's front is at x = 0.015 and the cross fills 0.015 to 0.025, so it
    // lies on top of the sheet. The two bars cross in one plane, which does not show because they
    // share a material.
    kit.Box("CrossUp", &root, {0.02f, 0.1f, 0.0f}, {0.01f, 0.4f, 0.12f}, "RedCross");
    kit.Box("CrossAcross", &root, {0.02f, 0.1f, 0.0f}, {0.01f, 0.12f, 0.4f}, "RedCross");
    return root;
}

// A landscape-shaped picture in a wooden frame.
Object& Poster1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 4, 1);
    kit.Box("Frame", &root, {0.0f, 0.0f, 0.0f}, {0.05f, 0.85f, 1.2f}, "WoodDark");
    // Lies on the frame's front at x = 0.025 and leaves 7.5 cm of wood on each side: (0.85 - 0.7)
    // / 2 and (1.2 - 1.05) / 2.
    kit.Box("Canvas", &root, {0.03f, 0.0f, 0.0f}, {0.01f, 0.7f, 1.05f}, "PosterArt");
    return root;
}

// A round sunset print.
Object& Poster2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 4, 2);
    kit.Cylinder("Rim", &root, {0.0f, 0.0f, 0.0f}, 0.5f, 0.04f, "Brass", kAlongX);
    kit.Cylinder("Print", &root, {0.025f, 0.0f, 0.0f}, 0.45f, 0.02f, "PosterSunset", kAlongX);
    return root;
}

// A low chest of three drawers with brass knobs.
Object& Cabinet0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 5, 0);
    kit.Box("Body", &root, {0.0f, 0.45f, 0.0f}, {0.8f, 0.9f, 1.1f}, "WoodLight");
    for (int i = 0; i < 3; ++i) {
        // Drawer centres at 0.17, 0.44 and 0.71. The step of 0.27 against a height of 0.22 leaves
        // 5 cm of body showing between fronts, and the last ends at 0.82, under the 0.9 top.
        float y = 0.17f + 0.27f * float(i);
        kit.Box("Drawer" + std::to_string(i), &root, {0.41f, y, 0.0f}, {0.02f, 0.22f, 1.0f}, "WoodDark");
        kit.Sphere("Knob" + std::to_string(i), &root, {0.44f, y, 0.0f}, 0.035f, "Brass");
    }
    return root;
}

// A tall open bookshelf with rows of coloured books.
Object& Cabinet1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 5, 1);
    kit.Box("Back", &root, {-0.2f, 0.8f, 0.0f}, {0.04f, 1.6f, 1.2f}, "WoodDark");
    kit.Box("SideL", &root, {0.0f, 0.8f, -0.58f}, {0.44f, 1.6f, 0.04f}, "WoodDark");
    kit.Box("SideR", &root, {0.0f, 0.8f, 0.58f}, {0.44f, 1.6f, 0.04f}, "WoodDark");
    const char* books[] = {"BookRed", "BookBlue", "BookGreen", "BookYellow"};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // Boards at 0.02, 0.54, 1.06 and 1.58; the last reaches 1.6, level with the sides.
        float y = 0.02f + 0.52f * float(shelf);
        kit.Box("Shelf" + std::to_string(shelf), &root, {0.0f, y, 0.0f}, {0.44f, 0.04f, 1.16f}, "WoodDark");
        // The fourth board is the roof of the shelf, so it gets no books.
        if (shelf == 3) break;
        // The tallest book, 0.36, stands on the board's upper face at y + 0.02. Adding `shelf` to
        // both remainders shifts heights and colours by one per row: shelf 0 starts with red,
        // shelf 1 with blue. Both name digits stay below ten, so names cannot collide.
        for (int b = 0; b < 7; ++b)
            kit.Box("Book" + std::to_string(shelf) + std::to_string(b), &root,
                    {0.0f, y + 0.2f, -0.45f + 0.13f * float(b)},
                    {0.3f, 0.36f - 0.03f * float((b + shelf) % 3), 0.1f}, books[(b + shelf) % 4]);
    }
    return root;
}

// A white medicine cabinet with glass doors and a red cross.
Object& Cabinet2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 5, 2);
    kit.Box("Body", &root, {0.0f, 0.65f, 0.0f}, {0.6f, 1.3f, 1.0f}, "White");
    kit.Box("Doors", &root, {0.31f, 0.6f, 0.0f}, {0.02f, 0.9f, 0.9f}, "Glass");
    for (int i = 0; i < 2; ++i)
        kit.Box("Shelf" + std::to_string(i), &root, {0.05f, 0.45f + 0.3f * float(i), 0.0f},
                {0.45f, 0.03f, 0.9f}, "Chrome");
    // Spans y 1.08 to 1.26, between the top of the doors at 1.05 and the top of the body at 1.3.
    kit.Box("CrossUp", &root, {0.31f, 1.17f, 0.0f}, {0.02f, 0.18f, 0.06f}, "RedCross");
    kit.Box("CrossAcross", &root, {0.31f, 1.17f, 0.0f}, {0.02f, 0.06f, 0.18f}, "RedCross");
    return root;
}

// A grey woven rug.
Object& Carpet0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 6, 0);
    kit.Box("Rug", &root, {0.0f, 0.005f, 0.0f}, {2.6f, 0.01f, 1.8f}, "CarpetGrey");
    return root;
}

// A round red rug with a cream centre.
Object& Carpet1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 6, 1);
    kit.Cylinder("Rug", &root, {0.0f, 0.005f, 0.0f}, 1.3f, 0.01f, "CarpetRed");
    // Its top is at 0.017 against the rug's 0.01. At equal height the two faces would flicker.
    kit.Cylinder("Centre", &root, {0.0f, 0.012f, 0.0f}, 0.8f, 0.01f, "CarpetCream");
    return root;
}

// A large striped rug with a dark border.
Object& Carpet2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 6, 2);
    kit.Box("Border", &root, {0.0f, 0.005f, 0.0f}, {3.3f, 0.01f, 2.3f}, "CarpetBorder");
    // Raised 7 mm above the border for the same reason as the round rug's centre, and 0.3 smaller
    // each way, which leaves a 15 cm edge.
    kit.Box("Rug", &root, {0.0f, 0.012f, 0.0f}, {3.0f, 0.01f, 2.0f}, "CarpetTeal");
    return root;
}

// A steel pendant with a bare bulb.
Object& Lamp0(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 7, 0);
    // The origin is at the lamp, not the ceiling: the cord rises from 0 to kCord and the other
    // parts sit around or below the origin. The other two lamps are hung the same way.
    kit.Cylinder("Cord", &root, {0.0f, kCord * 0.5f, 0.0f}, 0.01f, kCord, "Black");
    kit.Cylinder("Shade", &root, {0.0f, -0.05f, 0.0f}, 0.28f, 0.2f, "Steel");
    kit.Sphere("Bulb", &root, {0.0f, -0.2f, 0.0f}, 0.09f, "Bulb");
    return root;
}

// A brass chandelier: a ring of glowing bulbs around a brass ball.
Object& Lamp1(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 7, 1);
    kit.Cylinder("Rod", &root, {0.0f, kCord * 0.5f, 0.0f}, 0.02f, kCord, "Brass");
    kit.Sphere("Hub", &root, {0.0f, -0.05f, 0.0f}, 0.1f, "Brass");
    kit.Cylinder("Ring", &root, {0.0f, -0.1f, 0.0f}, 0.55f, 0.03f, "Brass");
    for (int i = 0; i < 6; ++i) {
        // A sixth of a turn in radians. Bulb 1, for example, lands at x = 0.55 * 0.5 = 0.275 and z
        // = 0.55 * 0.866 = 0.476, on the rim of the ring.
        float a = float(i) * 1.0471976f;
        kit.Sphere("Bulb" + std::to_string(i), &root, {0.55f * std::cos(a), -0.02f, 0.55f * std::sin(a)},
                   0.07f, "Bulb");
    }
    return root;
}

// A round red paper lantern.
Object& Lamp2(World& world, Object* parent) {
    RoomKit kit(world);
    Object& root = Root(kit, parent, 7, 2);
    kit.Cylinder("Cord", &root, {0.0f, kCord * 0.5f, 0.0f}, 0.01f, kCord, "Black");
    kit.Cylinder("Cap", &root, {0.0f, -0.02f, 0.0f}, 0.12f, 0.05f, "Black");
    kit.Sphere("Lantern", &root, {0.0f, -0.38f, 0.0f}, 0.36f, "Lantern", {1.0f, 0.85f, 1.0f});
    kit.Cylinder("Tassel", &root, {0.0f, -0.74f, 0.0f}, 0.04f, 0.12f, "Black");
    return root;
}

using Builder = Object& (*)(World&, Object*);
// Row is category - 1 and column is variant, so the order of entries decides which piece each
// number gives. Table1, for instance, is [1][1], and it passes 2 and 1 to Root.
constexpr Builder kBuilders[7][3] = {
    {Bed0, Bed1, Bed2},          {Table0, Table1, Table2},       {Object0, Object1, Object2},
    {Poster0, Poster1, Poster2}, {Cabinet0, Cabinet1, Cabinet2}, {Carpet0, Carpet1, Carpet2},
    {Lamp0, Lamp1, Lamp2},
};

}  // namespace

// Hands back the builder itself; nothing is made until it is run. The numbers index the table
// directly with no range check, so the caller must stay within 1 to 7 and 0 to 2.
engine::Template FurnitureTemplates::For(int category, int variant) {
    return kBuilders[category - 1][variant];
}

// The loop limits repeat the table's dimensions. A new category or variant needs the table, these
// limits and the names from SettingRoom to change together.
void FurnitureTemplates::RegisterAll(engine::Resources& resources) {
    for (int category = 1; category <= 7; ++category)
        for (int variant = 0; variant < 3; ++variant)
            resources.RegisterTemplate(std::string(Const::ROOMITEM_PATH) +
                                           SettingRoom::Furniture(category).resourceName +
                                           std::to_string(variant),
                                       For(category, variant));
}

/*
 * Assembles the scenery from boxes, cylinders and spheres, the same geometry for both looks; the
 * looks differ in their palette, sky and light. RegisterAll hands over one template per look, and
 * running a template calls Build, which makes a fresh set of materials and passes it to the
 * functions for the road, checkpoint, gantry, surroundings and menu corner. Those hang their
 * pieces in named groups under a single root. A look is counted from 0 in code but from 1 in the
 * root's name.
 */
#include "scene/art/EnvironmentBuilder.h"

#include <array>
#include <string>

#include "content/ResourceManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "scene/art/PrimitiveKit.h"

namespace {

using MaterialPtr = PrimitiveKit::MaterialPtr;

// The colours that change with the look; the remaining ones are fixed in MakeMaterials. The
// palettes below are filled by position, so a field added or moved here must be added or moved in
// both rows too.
struct Palette {
    glm::vec4 ground, road, booth, roof, tent, house, houseRoof, trunk, leaves, corner, wall;
};

// Indexed by look: the first entry is built as Environment1, the second as Environment2.
const std::array<Palette, 2> kPalettes{{
    {{0.45f, 0.68f, 0.35f, 1},
     {0.35f, 0.35f, 0.38f, 1},
     {0.92f, 0.92f, 0.88f, 1},
     {0.2f, 0.45f, 0.7f, 1},
     {0.95f, 0.95f, 0.95f, 1},
     {0.95f, 0.85f, 0.65f, 1},
     {0.75f, 0.3f, 0.25f, 1},
     {0.45f, 0.3f, 0.2f, 1},
     {0.25f, 0.55f, 0.3f, 1},
     {0.7f, 0.55f, 0.4f, 1},
     {0.85f, 0.9f, 0.92f, 1}},
    {{0.5f, 0.48f, 0.32f, 1},
     {0.3f, 0.28f, 0.3f, 1},
     {0.85f, 0.8f, 0.72f, 1},
     {0.7f, 0.25f, 0.2f, 1},
     {0.85f, 0.3f, 0.25f, 1},
     {0.8f, 0.7f, 0.6f, 1},
     {0.4f, 0.3f, 0.35f, 1},
     {0.35f, 0.25f, 0.2f, 1},
     {0.45f, 0.45f, 0.25f, 1},
     {0.55f, 0.42f, 0.35f, 1},
     {0.75f, 0.7f, 0.68f, 1}},
}};

// One material per role, made once for each Build and handed to every function, so pieces of the
// same role are given the same pointer. Tent paints its own red for the cross instead of using
// this set.
struct Materials {
    MaterialPtr ground, road, line, booth, roof, barrier, cone, coneBase, tent, house, houseRoof, trunk,
        leaves, corner, wall, desk, pot, sign, cross, lettering, glass;
};

Materials MakeMaterials(const Palette& p) {
    Materials m;
    m.ground = PrimitiveKit::Paint("Ground", p.ground);
    m.road = PrimitiveKit::Paint("Road", p.road);
    m.line = PrimitiveKit::Paint("RoadLine", {0.95f, 0.9f, 0.6f, 1});
    m.booth = PrimitiveKit::Paint("Booth", p.booth);
    m.roof = PrimitiveKit::Paint("BoothRoof", p.roof);
    m.barrier = PrimitiveKit::Paint("Barrier", glm::vec4(1.0f));
    // The barrier gets its red and white from this texture, which is why its paint is plain white.
    m.barrier->texture = engine::Texture::Stripes({0.9f, 0.15f, 0.15f, 1}, {1, 1, 1, 1}, 8.0f);
    m.cone = PrimitiveKit::Paint("Cone", {0.98f, 0.5f, 0.1f, 1});
    m.coneBase = PrimitiveKit::Paint("ConeBase", {0.15f, 0.15f, 0.17f, 1});
    m.sign = PrimitiveKit::Paint("Sign", {0.97f, 0.97f, 0.95f, 1});
    m.cross = PrimitiveKit::Paint("SignCross", {0.86f, 0.12f, 0.12f, 1});
    m.lettering = PrimitiveKit::Paint("SignLettering", {0.2f, 0.3f, 0.45f, 1});
    m.glass = PrimitiveKit::Paint("Glass", {0.6f, 0.8f, 0.95f, 1});
    m.tent = PrimitiveKit::Paint("Tent", p.tent);
    m.house = PrimitiveKit::Paint("House", p.house);
    m.houseRoof = PrimitiveKit::Paint("HouseRoof", p.houseRoof);
    m.trunk = PrimitiveKit::Paint("Trunk", p.trunk);
    m.leaves = PrimitiveKit::Paint("Leaves", p.leaves);
    m.corner = PrimitiveKit::Paint("CornerFloor", p.corner);
    m.wall = PrimitiveKit::Paint("CornerWall", p.wall);
    m.desk = PrimitiveKit::Paint("Desk", {0.55f, 0.38f, 0.25f, 1});
    m.pot = PrimitiveKit::Paint("Pot", {0.7f, 0.4f, 0.3f, 1});
    return m;
}

// A traffic cone from the kit's round pieces: a dark base, the orange body narrowing in steps, a
// white band.
void Cone(PrimitiveKit& kit, engine::Object& parent, const std::string& name, glm::vec3 at,
          const Materials& m) {
    // A box is placed by its centre, a cylinder by its foot. The base box, 0.04 high and centred
    // at 0.02, ends at 0.04, where the body starts; the body's 0.16 ends at 0.2, where the band
    // starts, and so on to the tip's end at 0.47. Changing one height means moving every piece
    // above it.
    engine::Object& cone = kit.Group(name, &parent, at);
    kit.Box("Base", &cone, {0, 0.02f, 0}, {0.36f, 0.04f, 0.36f}, m.coneBase);
    kit.Cylinder("Body", &cone, {0, 0.04f, 0}, 0.13f, 0.16f, m.cone);
    kit.Cylinder("Band", &cone, {0, 0.2f, 0}, 0.1f, 0.08f, m.line);
    kit.Cylinder("Top", &cone, {0, 0.28f, 0}, 0.075f, 0.14f, m.cone);
    kit.Cylinder("Tip", &cone, {0, 0.42f, 0}, 0.045f, 0.05f, m.cone);
}

// The road the patients queue along: it runs away from the in-game camera past the inspection spot.
void Road(PrimitiveKit& kit, engine::Object& root, const Materials& m) {
    engine::Object& road = kit.Group("Road", &root, {0, 0, 0});
    // Centred at z 15 and 50 long, the asphalt runs from -10 to 40. Its top lies at 0.01, and the
    // dashes end at 0.017, so the two surfaces never share a height and cannot flicker.
    kit.Box("Asphalt", &road, {0, 0.005f, 15}, {4.0f, 0.01f, 50.0f}, m.road);
    // Dash centres go from -6 to 38 in steps of 4; the last one ends at 38.8, just short of the
    // asphalt's end at 40.
    for (int i = 0; i < 12; ++i)
        kit.Box("Line" + std::to_string(i), &road, {0, 0.012f, -6.0f + 4.0f * float(i)}, {0.15f, 0.01f, 1.6f},
                m.line);
    // Six pairs from z 2 to 17. At 2.3 from the middle, with a base 0.36 wide, a cone starts at
    // 2.12 and so stands off the asphalt, whose edge is at 2.
    for (int i = 0; i < 6; ++i) {
        const float z = 2.0f + 3.0f * float(i);
        Cone(kit, road, "ConeL" + std::to_string(i), {-2.3f, 0, z}, m);
        Cone(kit, road, "ConeR" + std::to_string(i), {2.3f, 0, z}, m);
    }
}

// A gantry over the road behind the inspection spot, a medical cross on its sign board: the
// checkpoint reads as one from the doctor's place, whatever else is in view.
void Gantry(PrimitiveKit& kit, engine::Object& root, const Materials& m) {
    engine::Object& gantry = kit.Group("Gantry", &root, {0, 0, 12.0f});
    for (float x : {-2.6f, 2.6f}) {
        kit.Box("Post", &gantry, {x, 1.75f, 0}, {0.22f, 3.5f, 0.22f}, m.booth);
        kit.Box("Foot", &gantry, {x, 0.1f, 0}, {0.45f, 0.2f, 0.45f}, m.roof);
    }
    kit.Box("Beam", &gantry, {0, 3.4f, 0}, {5.6f, 0.25f, 0.25f}, m.roof);
    // The layers step towards negative z, the side the queue is seen from. The board's face is at
    // -0.18, and the cross and lettering, 0.02 thick and centred at -0.19, sit exactly on it.
    // Moving the board means moving them along.
    kit.Box("Board", &gantry, {0, 3.4f, -0.15f}, {2.4f, 0.8f, 0.06f}, m.sign);
    kit.Box("CrossUp", &gantry, {-0.75f, 3.4f, -0.19f}, {0.16f, 0.56f, 0.02f}, m.cross);
    kit.Box("CrossAcross", &gantry, {-0.75f, 3.4f, -0.19f}, {0.56f, 0.16f, 0.02f}, m.cross);
    // Three bars of 1.1, 0.85 and 0.6 under one another stand in for text. The widest starts at x
    // -0.2, clear of the cross, which ends at -0.47.
    for (int i = 0; i < 3; ++i)
        kit.Box("Lettering" + std::to_string(i), &gantry, {0.35f, 3.55f - 0.15f * float(i), -0.19f},
                {1.1f - 0.25f * float(i), 0.07f, 0.02f}, m.lettering);
}

// The booth stands left of the road with its side window facing it. The cabin's near wall is at x
// -2.3 and the roof's edge at -2.1, so neither hangs over the asphalt, which starts at -2.
void Checkpoint(PrimitiveKit& kit, engine::Object& root, const Materials& m) {
    engine::Object& booth = kit.Group("Booth", &root, {-3.2f, 0, -1.0f});
    kit.Box("Cabin", &booth, {0, 1.2f, 0}, {1.8f, 2.4f, 1.8f}, m.booth);
    kit.Box("Roof", &booth, {0, 2.5f, 0}, {2.2f, 0.2f, 2.2f}, m.roof);
    kit.Box("Window", &booth, {0.91f, 1.5f, 0}, {0.02f, 0.7f, 1.2f}, m.glass);
    kit.Box("FrontWindow", &booth, {0, 1.5f, -0.91f}, {1.1f, 0.7f, 0.02f}, m.glass);
    kit.Box("Stripe", &booth, {0, 2.3f, 0}, {1.84f, 0.12f, 1.84f}, m.cross);
    kit.Box("Sign", &booth, {0, 2.85f, -0.2f}, {0.9f, 0.5f, 0.06f}, m.sign);
    kit.Box("SignCrossUp", &booth, {0, 2.85f, -0.24f}, {0.12f, 0.36f, 0.02f}, m.cross);
    kit.Box("SignCrossAcross", &booth, {0, 2.85f, -0.24f}, {0.36f, 0.12f, 0.02f}, m.cross);
    engine::Object& barrier = kit.Group("Barrier", &root, {2.6f, 0, 1.5f});
    kit.Box("Post", &barrier, {0, 0.5f, 0}, {0.25f, 1.0f, 0.25f}, m.booth);
    // The arm's centre is half its length from the post, so it starts at the post and reaches left
    // from x 2.6 to -0.6, just past the middle of the road.
    kit.Box("Arm", &barrier, {-1.6f, 0.9f, 0}, {3.2f, 0.12f, 0.12f}, m.barrier);
}

void Tent(PrimitiveKit& kit, engine::Object& parent, const std::string& name, glm::vec3 at,
          const Materials& m) {
    engine::Object& tent = kit.Group(name, &parent, at);
    kit.Box("Base", &tent, {0, 0.8f, 0}, {2.6f, 1.6f, 3.0f}, m.tent);
    // A ridge roof: a box turned 45° about the tent's long axis.
    engine::Object& roof = kit.Box("Roof", &tent, {0, 1.6f, 0}, {1.84f, 1.84f, 3.1f}, m.tent);
    // The turned box is as wide as its diagonal: 1.84 × 1.414 is about 2.6, the width of the base.
    // Centred on the base's top edge, it shows its upper half as the ridge, up to about 2.9, and
    // hides its lower half inside the walls.
    roof.transform().SetLocalEulerAngles({0, 0, 45});
    // Two thin boxes on the wall at x 1.3, the side towards the road. The red is not taken from
    // the palette, so it stays the same in both looks.
    kit.Box("Cross", &tent, {1.31f, 1.0f, 0}, {0.02f, 0.6f, 0.18f},
            PrimitiveKit::Paint("Cross", {0.85f, 0.1f, 0.1f, 1}));
    kit.Box("CrossBar", &tent, {1.31f, 1.0f, 0}, {0.02f, 0.18f, 0.6f},
            PrimitiveKit::Paint("Cross", {0.85f, 0.1f, 0.1f, 1}));
}

// Roofed like the tent, but with a diagonal of about 3.25 over walls 3 wide, which leaves eaves of
// roughly 0.13 on both sides. The door is on the negative x wall because the town stands right of
// the road; a large yaw would turn it away.
void House(PrimitiveKit& kit, engine::Object& parent, const std::string& name, glm::vec3 at, float yaw,
           const Materials& m) {
    engine::Object& house = kit.Group(name, &parent, at, yaw);
    kit.Box("Walls", &house, {0, 1.3f, 0}, {3.0f, 2.6f, 3.0f}, m.house);
    engine::Object& roof = kit.Box("Roof", &house, {0, 2.6f, 0}, {2.3f, 2.3f, 3.2f}, m.houseRoof);
    roof.transform().SetLocalEulerAngles({0, 0, 45});
    kit.Box("Door", &house, {-1.51f, 0.8f, 0}, {0.02f, 1.6f, 0.8f}, m.trunk);
}

void Tree(PrimitiveKit& kit, engine::Object& parent, int index, glm::vec3 at, const Materials& m) {
    engine::Object& tree = kit.Group("Tree" + std::to_string(index), &parent, at);
    kit.Cylinder("Trunk", &tree, {0, 0, 0}, 0.15f, 1.4f, m.trunk);
    kit.Sphere("Crown", &tree, {0, 1.9f, 0}, 0.9f, m.leaves);
}

void Surroundings(PrimitiveKit& kit, engine::Object& root, const Materials& m) {
    // The tents' centres are 3.6 apart and their roofs 3.1 deep, which leaves a gap of 0.5 between
    // them.
    engine::Object& quarantine = kit.Group("Quarantine", &root, {-8.0f, 0, 0});
    Tent(kit, quarantine, "Tent0", {0, 0, -1.8f}, m);
    Tent(kit, quarantine, "Tent1", {0, 0, 1.8f}, m);
    engine::Object& town = kit.Group("Town", &root, {8.5f, 0, 0});
    House(kit, town, "House0", {0, 0, -2.0f}, 0.0f, m);
    House(kit, town, "House1", {1.0f, 0, 3.0f}, 15.0f, m);
    engine::Object& trees = kit.Group("Trees", &root, {0, 0, 0});
    // The spots keep off the menu corner, whose floor covers x -10.5 to -3.5 and z 11.5 to 18.5.
    const glm::vec3 spots[] = {{-5, 0, 8},  {5, 0, 9},  {-12, 0, 6},  {12, 0, 7},
                               {-6, 0, 22}, {6, 0, 24}, {-14, 0, -4}, {14, 0, -3}};
    int index = 0;
    for (const glm::vec3& spot : spots)
        Tree(kit, trees, index++, spot, m);
}

// What the main-menu camera frames from both of its poses: the doctor's corner with a desk and a plant.
void MenuCorner(PrimitiveKit& kit, engine::Object& root, const Materials& m) {
    // Walls stand on two sides only, leaving the right and the near side open to the camera. The
    // floor is raised by 0.02 so that it does not coincide with the ground plane.
    engine::Object& corner = kit.Group("MenuCorner", &root, {-7.0f, 0, 15.0f});
    kit.Ground("Floor", &corner, {0, 0.02f, 0}, {7.0f, 7.0f}, m.corner);
    kit.Box("BackWall", &corner, {0, 1.5f, 3.5f}, {7.0f, 3.0f, 0.2f}, m.wall);
    kit.Box("SideWall", &corner, {-3.5f, 1.5f, 0}, {0.2f, 3.0f, 7.0f}, m.wall);
    kit.Box("DeskTop", &corner, {-0.8f, 0.75f, 1.5f}, {1.8f, 0.08f, 0.9f}, m.desk);
    for (float x : {-1.6f, 0.0f})
        kit.Box("DeskLeg", &corner, {x, 0.37f, 1.5f}, {0.08f, 0.74f, 0.8f}, m.desk);
    kit.Cylinder("Pot", &corner, {-2.8f, 0, 2.8f}, 0.25f, 0.5f, m.pot);
    kit.Sphere("Plant", &corner, {-2.8f, 0.9f, 2.8f}, 0.45f, m.leaves);
    // The poster's back touches the wall's face at z 3.4. It borrows the tent material, so it
    // turns from white to red with the second look.
    kit.Box("Poster", &corner, {0.5f, 1.8f, 3.39f}, {1.0f, 1.3f, 0.02f}, m.tent);
}

engine::Object& Build(engine::World& world, engine::Object* parent, int look) {
    PrimitiveKit kit(world);
    // The look indexes the palettes directly and must be 0 or 1.
    const Materials m = MakeMaterials(kPalettes[size_t(look)]);
    engine::Object& root = kit.Group("Environment" + std::to_string(look + 1), parent, {0, 0, 0});
    kit.Ground("Ground", &root, {0, 0, 10}, {80.0f, 80.0f}, m.ground);
    Road(kit, root, m);
    Checkpoint(kit, root, m);
    Gantry(kit, root, m);
    Surroundings(kit, root, m);
    MenuCorner(kit, root, m);
    // Nothing of the scenery moves once built; a change of look builds it anew.
    root.SetStatic(true);
    return root;
}

}  // namespace

// Look 0 gets the day colour and any other value the dusk one; only Build depends on the exact
// range.
glm::vec4 EnvironmentBuilder::SkyColour(int look) {
    return look == 0 ? glm::vec4(0.55f, 0.78f, 0.95f, 1.0f) : glm::vec4(0.9f, 0.62f, 0.48f, 1.0f);
}

glm::vec3 EnvironmentBuilder::LightColour(int look) {
    return look == 0 ? glm::vec3(1.0f, 0.96f, 0.9f) : glm::vec3(1.0f, 0.75f, 0.58f);
}

// The look is captured by value, so the template stays valid after this call returns. Nothing is
// built until it is run with a world and a parent.
engine::Template EnvironmentBuilder::Environment(int look) {
    return [look](engine::World& world, engine::Object* parent) -> engine::Object& {
        return Build(world, parent, look);
    };
}

void EnvironmentBuilder::RegisterAll(engine::Resources& resources) {
    for (int look = 0; look < 2; ++look)
        resources.RegisterTemplate(ResourceManager::EnvironmentPath(look), Environment(look));
}

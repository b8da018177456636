/*
 * Assembles a patient as a tree of jointed objects and provides the animation controllers that
 * drive it. PatientFigure::Build makes the root with its Character and FigurePose, BuildRig
 * creates the joints, and the Add functions then hang accessories, bubble, props, symptoms and
 * body-part anchors on them, storing pointers in Character, FigurePose and ParticleSetupAnimation.
 * BuildRig must come first, since the others attach to the joints it returns. Geometry and
 * controllers live in function-local statics shared by all patients, while materials are made or
 * cloned for each patient.
 */
#include "scene/prefabs/PatientFigure.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "content/ParticleSetupAnimation.h"
#include "core/Const.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/runtime/World.h"
#include "gameplay/BodyPart.h"
#include "gameplay/Character.h"
#include "gameplay/CharacterEquipment.h"
#include "gameplay/CharacterRandomize.h"
#include "gameplay/FightCue.h"
#include "scene/prefabs/FigurePose.h"
#include "scene/stages/StageData.h"

namespace {

using engine::Mesh;
using engine::Object;
using engine::World;
using MeshPtr = std::shared_ptr<Mesh>;
using MaterialPtr = std::shared_ptr<engine::Material>;

// The body's material slots, as the patient code fills them.
enum Slot { kSkin, kClothPrimary, kClothSecondary, kTrousers, kHair, kEyes, kShoes, kSlots };

// Joint heights, from the feet up: the hips, the waist above them, the neck and the shoulders.
constexpr float kHipY = 0.80f;
// Joint offsets are relative to the parent joint, so they add up: the neck is at 0.80 + 0.04 +
// 0.55 = 1.39 above the feet.
constexpr float kWaist = 0.04f;  // above the hips
constexpr float kNeck = 0.55f;   // above the waist
// Measured from the torso joint, which puts the shoulders at 0.80 + 0.04 + 0.45 = 1.29 above the
// feet.
constexpr float kShoulderY = 0.45f;
// Distance from the middle line; BuildRig flips the sign for the left side, as it does with kHipX.
constexpr float kShoulderX = 0.228f;
constexpr float kHipX = 0.095f;
// Distance from shoulder to elbow. With kForearm below it, a straight arm puts the hand joint at
// 1.29 - 0.52 = 0.77.
constexpr float kUpperArm = 0.26f;
constexpr float kForearm = 0.26f;
// Measured from the model's origin, since the bubble hangs on the model and not on the head. A
// nodding head therefore does not carry it along.
constexpr float kBubbleY = 2.05f;

// Each glm call multiplies on the right, so a point meets the steps in reverse: scale, then the
// turns about z, x and y, then the move. Scale therefore acts along the mesh's own axes before any
// turn, which Stroke and the sunglasses rely on.
glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(euler.y), {0, 1, 0});
    m = glm::rotate(m, glm::radians(euler.x), {1, 0, 0});
    m = glm::rotate(m, glm::radians(euler.z), {0, 0, 1});
    return glm::scale(m, scale);
}

// Makes a new material at each call, so two calls with the same numbers can still be recoloured
// apart.
MaterialPtr Colour(float r, float g, float b, float a = 1.0f) {
    return std::make_shared<engine::Material>(glm::vec4(r, g, b, a));
}

// Unlit, so the colour does not depend on the scene's lights. Used for the bubbles and the symptom
// marks.
MaterialPtr Glow(float r, float g, float b) {
    auto material = Colour(r, g, b);
    material->unlit = true;
    return material;
}

// A mesh whose sub-mesh i is drawn with material slot i: pieces go into their slot, empty slots stay
// empty, so every part of the figure can carry the body's whole material list.
class SlotMesh {
  public:
    // The slot count is fixed here and Add indexes without a check, so a slot number must be below
    // it. It should equal the number of materials handed over with the mesh.
    explicit SlotMesh(size_t slots = kSlots) : parts_(slots) {}
    // Copies the piece's geometry in, so the piece can be a temporary. Returning the builder
    // allows the chained form used for one-piece meshes.
    SlotMesh& Add(size_t slot, const MeshPtr& piece, const glm::mat4& placement) {
        parts_[slot].Append(*piece, placement, false);
        return *this;
    }
    MeshPtr Build() const {
        auto mesh = std::make_shared<Mesh>();
        // Counts first, so that the joined arrays are sized once instead of growing with each
        // part.
        size_t vertices = 0, indices = 0;
        for (const Mesh& part : parts_) {
            vertices += part.positions.size();
            indices += part.indices.size();
        }
        mesh->positions.reserve(vertices);
        mesh->normals.reserve(vertices);
        mesh->uvs.reserve(vertices);
        mesh->indices.reserve(indices);
        // Empty parts are appended too. The pelvis fills slot 3 alone; skipping slots 0 to 2 would
        // turn its trousers into sub-mesh 0 and draw them with the skin material.
        for (const Mesh& part : parts_)
            mesh->Append(part, glm::mat4(1.0f), true);
        return mesh;
    }

  private:
    std::vector<Mesh> parts_;
};

// A flat five-pointed star facing ±z.
MeshPtr Star(float outer, float inner, float thickness) {
    auto mesh = std::make_shared<Mesh>();
    float h = thickness * 0.5f;
    for (float side : {1.0f, -1.0f}) {
        // Index of this face's centre: 0 for the first face, 11 for the second. The rim points
        // follow it directly.
        uint32_t centre = uint32_t(mesh->positions.size());
        mesh->positions.push_back({0, 0, h * side});
        mesh->normals.push_back({0, 0, side});
        mesh->uvs.push_back({0.5f, 0.5f});
        for (int i = 0; i < 10; ++i) {
            // Starts at 90 degrees so that a tip points straight up; even steps are tips and odd
            // steps are notches.
            float angle = glm::radians(90.0f + 36.0f * float(i));
            float r = i % 2 == 0 ? outer : inner;
            mesh->positions.push_back({r * std::cos(angle), r * std::sin(angle), h * side});
            mesh->normals.push_back({0, 0, side});
            mesh->uvs.push_back({0.5f, 0.5f});
        }
        for (uint32_t i = 0; i < 10; ++i) {
            // The remainder closes the rim: at i = 9, a is centre + 10 and b wraps round to centre
            // + 1.
            uint32_t a = centre + 1 + i, b = centre + 1 + (i + 1) % 10;
            // Outward by the right-hand rule on either face.
            if (side > 0)
                mesh->indices.insert(mesh->indices.end(), {centre, a, b});
            else
                mesh->indices.insert(mesh->indices.end(), {centre, b, a});
        }
    }
    return mesh;
}

// A thin ring of boxes in the xy plane: a spectacle rim.
void Ring(SlotMesh& mesh, size_t slot, glm::vec3 centre, float radius, float thickness) {
    constexpr int kSegments = 10;
    // The chord of one segment, made 15% longer so that neighbouring boxes overlap at the corners.
    // A radius of 0.047 gives 2 * 0.047 * 0.309 * 1.15, about 0.033.
    float length = 2.0f * radius * std::sin(glm::pi<float>() / kSegments) * 1.15f;
    for (int i = 0; i < kSegments; ++i) {
        // The half step puts the boxes at 18, 54, 90 degrees and so on. Turning a box by the same
        // angle lays its long y side along the rim.
        float angle = 360.0f * (float(i) + 0.5f) / kSegments;
        float rad = glm::radians(angle);
        glm::vec3 at = centre + glm::vec3(radius * std::cos(rad), radius * std::sin(rad), 0.0f);
        mesh.Add(slot, Mesh::Box({thickness, length, thickness}), At(at, glm::vec3(1.0f), {0, 0, angle}));
    }
}

// A straight stroke between two points of the xy plane: the ticks and crosses of the bubbles.
glm::mat4 Stroke(glm::vec2 from, glm::vec2 to, float z) {
    glm::vec2 d = to - from;
    glm::vec2 mid = (from + to) * 0.5f;
    float angle = glm::degrees(std::atan2(d.y, d.x));
    return At({mid.x, mid.y, z}, {glm::length(d), 1.0f, 1.0f}, {0, 0, angle});
}

// The parts of the body, each in its joint's space. Shared by every patient.
struct BodyMeshes {
    MeshPtr pelvis, torso, head, upperArm, forearm, leg;
};

// Built on the first call; initialisation of a local static is thread-safe, so concurrent first
// calls still build one set. Each mesh has the full seven slots and so fits the list from
// BodyMaterials.
const BodyMeshes& Meshes() {
    static const BodyMeshes meshes = [] {
        BodyMeshes m;
        m.pelvis =
            SlotMesh().Add(kTrousers, Mesh::Sphere(0.5f), At({0, 0.03f, 0}, {0.36f, 0.22f, 0.24f})).Build();

        SlotMesh torso;
        torso.Add(kClothPrimary, Mesh::Capsule(0.2f, 0.56f), At({0, 0.25f, 0}, {1.05f, 1.0f, 0.66f}));
        torso.Add(kClothSecondary, Mesh::Cylinder(0.09f, 0.04f), At({0, 0.52f, 0}));
        torso.Add(kClothSecondary, Mesh::Cylinder(0.2f, 0.045f), At({0, 0.01f, 0}, {1.06f, 1.0f, 0.68f}));
        torso.Add(kSkin, Mesh::Cylinder(0.055f, 0.12f), At({0, 0.57f, 0}));
        m.torso = torso.Build();

        SlotMesh head;
        head.Add(kSkin, Mesh::Sphere(0.2f), At({0, 0.17f, 0}, {1.0f, 1.04f, 0.96f}));
        // The nose stays just inside the face mask's front.
        head.Add(kSkin, Mesh::Sphere(0.026f), At({0, 0.145f, 0.18f}));
        for (float x : {0.198f, -0.198f})
            head.Add(kSkin, Mesh::Sphere(0.045f), At({x, 0.16f, -0.01f}, {0.45f, 1.0f, 0.75f}));
        // This cap belongs to the head itself, so it stays when no hair variant is shown. The
        // men's buzz cut depends on it, because HairLook adds no geometry for that style.
        head.Add(kHair, Mesh::Sphere(0.21f), At({0, 0.235f, -0.03f}, {1.0f, 0.78f, 1.0f}));
        for (float x : {0.068f, -0.068f}) {
            head.Add(kEyes, Mesh::Sphere(0.027f), At({x, 0.19f, 0.176f}, {1.0f, 1.25f, 0.5f}));
            // The brows use the hair slot and so change colour with the cap.
            head.Add(kHair, Mesh::Box({0.07f, 0.017f, 0.02f}),
                     At({x, 0.248f, 0.172f}, glm::vec3(1.0f), {0, 0, x > 0 ? 5.0f : -5.0f}));
        }
        // The mouth shares the eye slot to avoid another material; recolouring the eyes recolours
        // it too.
        head.Add(kEyes, Mesh::Box({0.07f, 0.014f, 0.012f}), At({0, 0.085f, 0.176f}));
        m.head = head.Build();

        m.upperArm =
            SlotMesh().Add(kClothSecondary, Mesh::Capsule(0.062f, 0.33f), At({0, -0.12f, 0})).Build();
        SlotMesh forearm;
        forearm.Add(kSkin, Mesh::Capsule(0.05f, 0.26f), At({0, -0.11f, 0}));
        // The hand is part of the forearm mesh and is centred where BuildRig puts the hand joint,
        // so a held object meets it. Moving one means moving the other.
        forearm.Add(kSkin, Mesh::Sphere(0.06f), At({0, -kForearm, 0.005f}, {0.9f, 1.1f, 0.8f}));
        m.forearm = forearm.Build();

        SlotMesh leg;
        leg.Add(kTrousers, Mesh::Capsule(0.075f, 0.8f), At({0, -0.38f, 0}));
        // The sphere's diameter is 1, so the scale reads as the shoe's full size. Its sole is at
        // -0.745 - 0.055 = -0.80, which cancels kHipY and puts the feet at y = 0. A change of hip
        // height needs a change here.
        leg.Add(kShoes, Mesh::Sphere(0.5f), At({0, -0.745f, 0.045f}, {0.14f, 0.11f, 0.27f}));
        m.leg = leg.Build();
        return m;
    }();
    return meshes;
}

// Build calls this once per patient, so no two patients get the same material objects. The order
// follows Slot, and each slot must be filled, as the vector starts out with null pointers.
std::vector<MaterialPtr> BodyMaterials() {
    std::vector<MaterialPtr> slots(kSlots);
    slots[kSkin] = Colour(0.92f, 0.74f, 0.6f);
    slots[kClothPrimary] = Colour(0.3f, 0.45f, 0.7f);
    slots[kClothSecondary] = Colour(0.85f, 0.85f, 0.85f);
    slots[kTrousers] = Colour(0.2f, 0.22f, 0.3f);
    slots[kHair] = Colour(0.15f, 0.1f, 0.08f);
    slots[kEyes] = Colour(0.08f, 0.07f, 0.09f);
    slots[kShoes] = Colour(0.1f, 0.1f, 0.1f);
    return slots;
}

Object& Part(World& world, const std::string& name, Object& parent, glm::vec3 position) {
    Object& object = world.CreateObject(name, &parent);
    object.transform().SetLocalPosition(position);
    return object;
}

// Pieces start hidden unless asked otherwise, so accessories, bubbles and props stay out of sight
// until other code activates them. `visible` is passed as true for pieces whose parent is the one
// being hidden.
Object& Piece(World& world, const std::string& name, Object& parent, glm::vec3 position, MeshPtr mesh,
              std::vector<MaterialPtr> materials, bool visible = false) {
    Object& object = Part(world, name, parent, position);
    object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(materials));
    object.SetActive(visible);
    return object;
}

// One accessory variant: its shape and the materials of its sub-meshes.
struct Look {
    // Has one sub-mesh per entry of `materials`, in the same order.
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
};

using LookFn = Look (*)(int, bool);

// An accessory list: how its variant i is built, from `styles` shapes that repeat along the list,
// and whether men and women wear different ones.
struct LookKind {
    LookFn build;
    // Used as a divisor in SharedLook, so it must be at least 1. It also has to cover the cases in
    // `build`: a style numbered at or above it is never reached.
    int styles;
    bool bySex;
};

// Every patient in the run wears one of the same few shapes, so each is built once and shared, under
// the shape it is (a list longer than its styles repeats them); only the materials are each
// patient's own, since the patient code recolours them.
Look SharedLook(const LookKind& kind, int i, bool male) {
    static std::mutex guard;
    static std::map<std::tuple<LookFn, int, bool>, Look> built;
    const int style = i % kind.styles;
    // Drops the sex when the list ignores it, so that men and women share one entry instead of
    // building equal hats twice.
    const bool sex = kind.bySex && male;
    // Held to the end of the function, over the build and the cloning. A build function must not
    // call SharedLook itself, as this mutex cannot be locked twice by one thread.
    std::lock_guard lock(guard);
    auto [it, fresh] = built.try_emplace({kind.build, style, sex});
    if (fresh) it->second = kind.build(style, sex);
    // The mesh pointer is shared while the materials are cloned below; handing out the cached ones
    // would let one patient's colours show on others.
    Look own{it->second.mesh, {}};
    for (const MaterialPtr& material : it->second.materials)
        own.materials.push_back(material->Clone());
    return own;
}

// The shapes every patient carries the same of: built once, on the first patient.
MeshPtr SharedMesh(const char* what, const std::function<MeshPtr()>& build) {
    static std::mutex guard;
    static std::map<std::string, MeshPtr> built;
    std::lock_guard lock(guard);
    auto [it, fresh] = built.try_emplace(what);
    if (fresh) it->second = build();
    return it->second;
}

// Variant 0 of every accessory list is never worn, but it exists so the numbering matches the content.
std::vector<engine::Ref<Object>> Variants(World& world, const char* name, Object& head, int count,
                                          const LookKind& kind, bool male) {
    std::vector<engine::Ref<Object>> list;
    // A count of 0 gives an empty list. The shapes are modelled in head space, hence the zero
    // position, and each one starts hidden.
    for (int i = 0; i < count; ++i) {
        Look variant = SharedLook(kind, i, male);
        list.emplace_back(&Piece(world, std::string(name) + std::to_string(i), head, {0, 0, 0}, variant.mesh,
                                 variant.materials));
    }
    return list;
}

// Hair takes the patient's hair colour (set by the patient code), so every variant is one material.
// Style 1, variant 1's, is also what shows under a hat, so it stays close to the head.
Look HairLook(int style, bool male) {
    // The style arrives already reduced to 0 to 4. Men's style 0 returns a mesh with no geometry
    // but still one slot and one material, so code that recolours hair can treat it like the rest.
    SlotMesh mesh(1);
    if (male) {
        // Every style but the buzz cut keeps the crop's volume on top, its edge above the brows.
        if (style != 0) mesh.Add(0, Mesh::Sphere(0.2f), At({0, 0.3f, -0.01f}, {1.04f, 0.5f, 1.04f}));
        switch (style) {
            case 1:  // a short crop
                break;
            case 2:  // a quiff over the forehead
                mesh.Add(0, Mesh::Sphere(0.1f), At({0.02f, 0.36f, 0.1f}, {1.5f, 0.8f, 1.1f}, {-20, 0, -10}));
                break;
            case 3:  // spikes
                for (int s = 0; s < 5; ++s) {
                    // Five spikes, 72 degrees apart on a circle. The sine and cosine in the turn
                    // make each lean 35 degrees outwards: spike 0 stands at x = 0.09 and tips
                    // towards +x.
                    float a = glm::radians(72.0f * float(s));
                    glm::vec3 at{0.09f * std::cos(a), 0.36f, 0.09f * std::sin(a) - 0.01f};
                    mesh.Add(0, Mesh::Capsule(0.04f, 0.16f),
                             At(at, glm::vec3(1.0f), {35.0f * std::sin(a), 0, -35.0f * std::cos(a)}));
                }
                break;
            case 4:  // a side parting swept over to the right
                mesh.Add(0, Mesh::Sphere(0.12f), At({0.07f, 0.34f, 0.06f}, {1.3f, 0.6f, 1.2f}, {0, 0, -15}));
                break;
            default:  // a buzz cut: the cap alone
                break;
        }
    } else {
        // A bob frames the face; the other styles add to it. It sits far enough back that the
        // cheeks stay in front of it.
        mesh.Add(0, Mesh::Sphere(0.215f), At({0, 0.16f, -0.08f}, {1.06f, 0.9f, 1.05f}));
        mesh.Add(0, Mesh::Sphere(0.2f), At({0, 0.29f, 0.0f}, {1.02f, 0.5f, 1.0f}));
        switch (style) {
            case 2:  // a ponytail
                mesh.Add(0, Mesh::Sphere(0.06f), At({0, 0.27f, -0.21f}));
                mesh.Add(0, Mesh::Capsule(0.055f, 0.3f), At({0, 0.12f, -0.25f}, glm::vec3(1.0f), {20, 0, 0}));
                break;
            case 3:  // long hair down the back
                mesh.Add(0, Mesh::Capsule(0.18f, 0.5f), At({0, 0.02f, -0.1f}, {1.12f, 1.0f, 0.45f}));
                break;
            case 4:  // a bun on top
                mesh.Add(0, Mesh::Sphere(0.085f), At({0, 0.42f, -0.06f}));
                break;
            case 0:  // bunches either side
                // The opposite turns move the lower ends outwards, so the bunches spread away from
                // the neck.
                for (float x : {0.2f, -0.2f})
                    mesh.Add(0, Mesh::Capsule(0.05f, 0.2f),
                             At({x, 0.1f, -0.06f}, glm::vec3(1.0f), {0, 0, x > 0 ? 20.0f : -20.0f}));
                break;
            default:  // the bob alone
                break;
        }
    }
    return {mesh.Build(), {Colour(0.15f, 0.1f, 0.08f)}};
}

Look HatLook(int style, bool /*male*/) {
    // Slot 0 is the main colour and slot 1 the trim. Style 0 takes the default branch, so variant
    // 3 is a brimmed hat like variant 0.
    SlotMesh mesh(2);
    // Each crown ends above the eyes: lower, it would cut into the face.
    switch (style) {
        case 1:  // a baseball cap
            mesh.Add(0, Mesh::Sphere(0.218f), At({0, 0.28f, -0.01f}, {1.0f, 0.55f, 1.02f}));
            mesh.Add(0, Mesh::Box({0.22f, 0.016f, 0.15f}),
                     At({0, 0.27f, 0.22f}, glm::vec3(1.0f), {-8, 0, 0}));
            mesh.Add(1, Mesh::Sphere(0.025f), At({0, 0.4f, -0.01f}));
            return {mesh.Build(), {Colour(0.82f, 0.18f, 0.16f), Colour(0.95f, 0.95f, 0.95f)}};
        case 2:  // a knitted beanie with a pompom
            mesh.Add(0, Mesh::Sphere(0.222f), At({0, 0.3f, -0.015f}, {1.0f, 0.62f, 1.0f}));
            // Its radius is 2 mm larger than the cap's, so the knitted edge shows around it
            // instead of vanishing inside.
            mesh.Add(1, Mesh::Cylinder(0.224f, 0.06f),
                     At({0, 0.29f, -0.015f}, {1.0f, 1.0f, 1.0f}, {-4, 0, 0}));
            mesh.Add(1, Mesh::Sphere(0.05f), At({0, 0.47f, -0.02f}));
            return {mesh.Build(), {Colour(0.2f, 0.55f, 0.45f), Colour(0.95f, 0.85f, 0.35f)}};
        default:  // a brimmed hat with a band
            mesh.Add(0, Mesh::Cylinder(0.3f, 0.018f), At({0, 0.3f, -0.01f}));
            mesh.Add(0, Mesh::Cylinder(0.175f, 0.16f), At({0, 0.38f, -0.01f}));
            mesh.Add(1, Mesh::Cylinder(0.178f, 0.035f), At({0, 0.33f, -0.01f}));
            return {mesh.Build(), {Colour(0.45f, 0.32f, 0.2f), Colour(0.1f, 0.1f, 0.12f)}};
    }
}

Look GlassesLook(int style, bool /*male*/) {
    SlotMesh mesh(2);
    // The eyes reach forward to 0.176 + 0.027 * 0.5, about 0.19, so frames at 0.205 stay in front
    // of them. kEyeY repeats the eye height in Meshes and has to follow it.
    constexpr float kEyeY = 0.19f, kFront = 0.205f;
    switch (style) {
        case 1:  // round rims
            for (float x : {0.068f, -0.068f})
                Ring(mesh, 0, {x, kEyeY, kFront}, 0.047f, 0.012f);
            break;
        case 2:  // square rims
            for (float x : {0.068f, -0.068f}) {
                mesh.Add(0, Mesh::Box({0.1f, 0.014f, 0.012f}), At({x, kEyeY + 0.036f, kFront}));
                mesh.Add(0, Mesh::Box({0.1f, 0.014f, 0.012f}), At({x, kEyeY - 0.036f, kFront}));
                mesh.Add(0, Mesh::Box({0.014f, 0.08f, 0.012f}), At({x + 0.045f, kEyeY, kFront}));
                mesh.Add(0, Mesh::Box({0.014f, 0.08f, 0.012f}), At({x - 0.045f, kEyeY, kFront}));
            }
            break;
        default:  // dark sunglasses
            // The scale comes before the 90 degree turn that faces the disc forwards, so its z
            // factor ends up as height: a lens has a half-width of 0.055 and a half-height of
            // 0.0425.
            for (float x : {0.068f, -0.068f})
                mesh.Add(1, Mesh::Cylinder(0.05f, 0.01f),
                         At({x, kEyeY, kFront}, {1.1f, 1.0f, 0.85f}, {90, 0, 0}));
            break;
    }
    // The bridge and side arms come after the switch, so the three styles share them and a new
    // style needs to add just its lenses.
    mesh.Add(0, Mesh::Box({0.04f, 0.012f, 0.012f}), At({0, kEyeY + 0.01f, kFront + 0.005f}));
    // 0.113 * 1.55 is about 0.175 from the middle, where the arms run back beside the head from z
    // = 0.19 to 0.03.
    for (float x : {0.113f, -0.113f})
        mesh.Add(0, Mesh::Box({0.01f, 0.012f, 0.16f}), At({x * 1.55f, kEyeY + 0.01f, 0.11f}));
    return {mesh.Build(), {Colour(0.12f, 0.12f, 0.14f), Colour(0.05f, 0.06f, 0.1f)}};
}

// A style added to one of the Look functions is worn only once the count here is raised to include
// it.
constexpr LookKind kHairStyles{HairLook, 5, true};
constexpr LookKind kHatStyles{HatLook, 3, false};
constexpr LookKind kGlassesStyles{GlassesLook, 3, false};

MeshPtr MaskMesh() {
    SlotMesh mesh(2);
    // Its front is at 0.1 + 0.2 * 0.62 = 0.224, while the nose ends at 0.18 + 0.026 = 0.206.
    // Making the mask shallower would let the nose poke through.
    mesh.Add(0, Mesh::Sphere(0.2f), At({0, 0.11f, 0.1f}, {0.84f, 0.52f, 0.62f}));
    for (float y : {0.085f, 0.125f})
        mesh.Add(1, Mesh::Box({0.2f, 0.006f, 0.01f}), At({0, y, 0.222f}));
    for (float x : {0.16f, -0.16f})
        mesh.Add(1, Mesh::Box({0.012f, 0.014f, 0.15f}),
                 At({x, 0.15f, 0.08f}, glm::vec3(1.0f), {0, x > 0 ? 30.0f : -30.0f, 0}));
    return mesh.Build();
}

MeshPtr MustacheMesh() {
    SlotMesh mesh(1);
    // The mirrored tilt lowers the outer end of each half.
    for (float x : {0.032f, -0.032f})
        mesh.Add(0, Mesh::Sphere(0.04f),
                 At({x, 0.115f, 0.19f}, {1.3f, 0.5f, 0.6f}, {0, 0, x > 0 ? -12.0f : 12.0f}));
    return mesh.Build();
}

// The bubble over the head: white, with a red cross (quarantine, caught) or a green tick (home,
// escaped). Built facing -z; the pose keeps it turned to the camera.
MeshPtr BubbleMesh(bool tick) {
    SlotMesh mesh(2);
    mesh.Add(0, Mesh::Sphere(0.17f), At({0, 0, 0}, {1.25f, 1.0f, 0.35f}));
    mesh.Add(0, Mesh::Sphere(0.05f), At({-0.1f, -0.16f, 0}, {1.0f, 1.0f, 0.5f}));
    mesh.Add(0, Mesh::Sphere(0.025f), At({-0.14f, -0.23f, 0}, {1.0f, 1.0f, 0.5f}));
    // The white body's front is at -0.17 * 0.35, about -0.06. A mark 0.02 thick and centred here
    // reaches from -0.055 to -0.075, so it is rooted in the body and still stands out.
    constexpr float z = -0.065f;
    if (tick) {
        mesh.Add(1, Mesh::Box({1.0f, 0.045f, 0.02f}), Stroke({-0.09f, 0.0f}, {-0.03f, -0.065f}, z));
        mesh.Add(1, Mesh::Box({1.0f, 0.045f, 0.02f}), Stroke({-0.045f, -0.065f}, {0.1f, 0.08f}, z));
    } else {
        mesh.Add(1, Mesh::Box({1.0f, 0.05f, 0.02f}), Stroke({-0.08f, -0.08f}, {0.08f, 0.08f}, z));
        mesh.Add(1, Mesh::Box({1.0f, 0.05f, 0.02f}), Stroke({-0.08f, 0.08f}, {0.08f, -0.08f}, z));
    }
    return mesh.Build();
}

MeshPtr PouchMesh() {
    SlotMesh mesh(2);
    // Modelled below the origin, which is the hand joint, so the bag hangs from the hand by its
    // neck.
    mesh.Add(0, Mesh::Sphere(0.1f), At({0, -0.1f, 0.02f}, {1.0f, 0.95f, 1.0f}));
    mesh.Add(0, Mesh::Cylinder(0.035f, 0.05f), At({0, -0.01f, 0.02f}));
    mesh.Add(1, Mesh::Cylinder(0.04f, 0.015f), At({0, -0.025f, 0.02f}));
    mesh.Add(1, Mesh::Cylinder(0.04f, 0.012f), At({0, -0.1f, 0.12f}, glm::vec3(1.0f), {90, 0, 0}));
    return mesh.Build();
}

MeshPtr HandcuffMesh() {
    SlotMesh mesh(1);
    for (float x : {0.06f, -0.06f})
        Ring(mesh, 0, {x, 0, 0}, 0.055f, 0.018f);
    // The link is 0.02 * 3 = 0.06 long and bridges the 1 cm between the two rims, whose centre
    // lines end at x = 0.005 and -0.005.
    mesh.Add(0, Mesh::Box({0.02f, 0.012f, 0.012f}), At({0, 0, 0}, {3.0f, 1.0f, 1.0f}));
    return mesh.Build();
}

// Zigzag marks either side of the body: the shiver read from across the road.
MeshPtr ShiverMesh() {
    SlotMesh lines(1);
    for (float x : {0.34f, -0.34f})
        for (int k = 0; k < 3; ++k) {
            // Alternate strokes tilt the opposite way and the middle one is moved 3 cm outwards,
            // which makes the zigzag. The last factor mirrors the tilt on the other side of the
            // body.
            float tilt = (k % 2 == 0 ? 25.0f : -25.0f) * (x > 0 ? 1.0f : -1.0f);
            lines.Add(0, Mesh::Box({0.024f, 0.11f, 0.024f}),
                      At({x + (x > 0 ? 0.03f : -0.03f) * float(k % 2), 0.5f - 0.09f * float(k), 0},
                         glm::vec3(1.0f), {0, 0, tilt}));
        }
    return lines.Build();
}

// The accessory counts and the randomize flag are not copied; AddAccessories and Build read them
// from the data directly.
void CopyContent(Character& patient, const PatientData& data) {
    patient.status = data.status;
    patient.celcius = data.celcius;
    patient.hideCelcius = data.hideCelcius;
    patient.isSick = data.isSick;
    patient.sickness = data.sickness;
    patient.skinColor = data.skinColor;
    patient.wantEscape = data.wantEscape;
    patient.wantBribe = data.wantBribe;
    patient.wantFight = data.wantFight;
    patient.isMale = data.isMale;
    patient.noChar = data.noChar;
}

// The joints and the parts that hang on them.
struct Rig {
    Object* hips;
    Object* torso;
    Object* head;
    Object* arm[2];
    Object* elbow[2];
    Object* hand[2];
    Object* leg[2];
};

Rig BuildRig(World& world, Object& model, FigurePose& pose, const std::vector<MaterialPtr>& slots) {
    const BodyMeshes& meshes = Meshes();
    // Draws a joint with the full slot list and records its renderer in pose.limbs.
    auto limb = [&](Object& joint, const MeshPtr& mesh) {
        auto& renderer = joint.AddComponent<engine::MeshRenderer>(mesh, slots);
        pose.limbs.emplace_back(&renderer);
    };
    Rig rig{};
    // Arms and head hang on the torso and legs on the hips, so bending the torso moves the upper
    // body and leaves the legs where they are.
    rig.hips = &Part(world, "Hips", model, {0, kHipY, 0});
    limb(*rig.hips, meshes.pelvis);
    rig.torso = &Part(world, "Torso", *rig.hips, {0, kWaist, 0});
    // Kept out of pose.limbs and stored as pose.body instead; Build passes that renderer on to the
    // Character.
    pose.body = &rig.torso->AddComponent<engine::MeshRenderer>(meshes.torso, slots);
    rig.head = &Part(world, "Head", *rig.torso, {0, kNeck, 0});
    limb(*rig.head, meshes.head);
    // Has "R" first and is indexed by i, so the names are right only while FigurePose::kRight is
    // 0.
    const char* side[2] = {"R", "L"};
    for (int i = 0; i < 2; ++i) {
        float x = i == FigurePose::kRight ? 1.0f : -1.0f;
        rig.arm[i] = &Part(world, std::string("Arm") + side[i], *rig.torso, {x * kShoulderX, kShoulderY, 0});
        limb(*rig.arm[i], meshes.upperArm);
        rig.elbow[i] = &Part(world, std::string("Elbow") + side[i], *rig.arm[i], {0, -kUpperArm, 0});
        limb(*rig.elbow[i], meshes.forearm);
        rig.hand[i] = &Part(world, std::string("Hand") + side[i], *rig.elbow[i], {0, -kForearm, 0});
        rig.leg[i] = &Part(world, std::string("Leg") + side[i], *rig.hips, {x * kHipX, 0, 0});
        limb(*rig.leg[i], meshes.leg);
        // The pose gets the joints it moves here. Its hands, bubble, cuffs and symptom objects are
        // set later by the other Add functions, so it is complete only after those have run.
        pose.arm[i] = rig.arm[i];
        pose.elbow[i] = rig.elbow[i];
        pose.leg[i] = rig.leg[i];
    }
    pose.torso = rig.torso;
    pose.head = rig.head;
    return rig;
}

void AddBodyParts(World& world, const Rig& rig) {
    using P = BodyPart::BODY_PART;
    struct Anchor {
        const char* name;
        P part;
        Object* joint;
        glm::vec3 position;
    };
    // Positions are in the space of the joint named beside them, so an anchor follows that joint.
    // The upper-body one, at z = 0.14, lies just outside the torso's front at 0.2 * 0.66 = 0.132.
    // The neck hangs on the torso, so turning the head does not move it.
    const Anchor anchors[] = {
        {"HeadUpper", P::HEAD_UPPER, rig.head, {0, 0.37f, 0}},
        {"HeadLower", P::HEAD_LOWER, rig.head, {0, 0.09f, 0.17f}},
        {"Neck", P::NECK, rig.torso, {0, kNeck, 0}},
        {"ShoulderRight", P::SHOULDER_RIGHT, rig.torso, {kShoulderX, kShoulderY + 0.05f, 0}},
        {"ShoulderLeft", P::SHOULDER_LEFT, rig.torso, {-kShoulderX, kShoulderY + 0.05f, 0}},
        {"BodyUpper", P::BODY_UPPER, rig.torso, {0, 0.36f, 0.14f}},
        {"BodyLower", P::BODY_LOWER, rig.torso, {0, 0.08f, 0.14f}},
        {"LegRight", P::LEG_RIGHT, rig.leg[FigurePose::kRight], {0, -0.4f, 0}},
        {"LegLeft", P::LEG_LEFT, rig.leg[FigurePose::kLeft], {0, -0.4f, 0}},
        {"ArmRight", P::ARM_RIGHT, rig.hand[FigurePose::kRight], {0, 0, 0}},
        {"ArmLeft", P::ARM_LEFT, rig.hand[FigurePose::kLeft], {0, 0, 0}},
    };
    // Anchors are bare objects with a BodyPart component and no mesh, so they draw nothing
    // themselves.
    for (const Anchor& anchor : anchors)
        Part(world, anchor.name, *anchor.joint, anchor.position).AddComponent<BodyPart>().part = anchor.part;
}

void AddBubble(World& world, Object& model, Character& patient, FigurePose& pose) {
    Object& bubble = Part(world, "Emoticon", model, {0, kBubbleY, 0});
    // The animator sits on the parent of both pictures, so a pop scales whichever one is active.
    patient.emotAnim = &bubble.AddComponent<engine::Animator>(PatientFigure::BubbleController());
    MaterialPtr white = Glow(0.98f, 0.98f, 0.98f);
    // The index has a fixed meaning for code that uses `emoticon`: 0 is the red cross and 1 the
    // green tick. The two share this patient's white material.
    patient.emoticon[0] =
        &Piece(world, "Quarantine", bubble, {0, 0, 0}, SharedMesh("cross", [] { return BubbleMesh(false); }),
               {white, Glow(0.88f, 0.2f, 0.18f)});
    patient.emoticon[1] =
        &Piece(world, "Home", bubble, {0, 0, 0}, SharedMesh("tick", [] { return BubbleMesh(true); }),
               {white, Glow(0.2f, 0.7f, 0.3f)});
    pose.bubble = &bubble;

    Object& sparkle = Part(world, "Sparkle", model, {0, 1.9f, 0});
    auto& emitter = sparkle.AddComponent<engine::ParticleEmitter>(uint64_t(patient.object().id()));
    emitter.loop = false;
    emitter.duration = 0.6f;
    emitter.rate = 40.0f;
    emitter.lifetime = 0.8f;
    emitter.velocityJitter = 1.2f;
    emitter.gravity = {0, -2.0f, 0};
    emitter.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    emitter.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    // Starts inactive; the Character receives the pointer it needs to switch the burst on.
    sparkle.SetActive(false);
    patient.vfxEmoticon = &sparkle;
}

void AddAccessories(World& world, const Rig& rig, Character& patient, const PatientData& data) {
    Object& head = *rig.head;
    // List lengths come from the patient's data, so an index chosen for a list must be below that
    // count.
    patient.hair = Variants(world, "Hair", head, data.hair, kHairStyles, data.isMale);
    patient.hats = Variants(world, "Hat", head, data.hats, kHatStyles, data.isMale);
    patient.glasses = Variants(world, "Glasses", head, data.glasses, kGlassesStyles, data.isMale);
    // Made for each patient whatever the sex, and hidden like the mask, so both pointers are set
    // in every case.
    patient.mustache = &Piece(world, "Mustache", head, {0, 0, 0}, SharedMesh("mustache", MustacheMesh),
                              {Colour(0.14f, 0.09f, 0.06f)});
    patient.mask = &Piece(world, "Mask", head, {0, 0, 0}, SharedMesh("mask", MaskMesh),
                          {Colour(0.62f, 0.84f, 0.95f), Colour(0.95f, 0.97f, 1.0f)});
}

// What the symptoms show besides the posture: stars round a dizzy head, sweat on a feverish one,
// shiver lines beside a trembling one, and the spot a cough comes out of.
void AddSymptoms(World& world, Object& root, const Rig& rig, FigurePose& pose) {
    // The group is the switch: its stars are created visible and the group itself is hidden, so
    // one SetActive call shows or hides the whole ring. Sweat and queasy bubbles work the same
    // way.
    Object& stars = Part(world, "DizzyStars", *rig.head, {0, 0.46f, 0});
    MeshPtr star = SharedMesh("star", [] { return Star(0.05f, 0.022f, 0.02f); });
    for (int i = 0; i < 4; ++i) {
        // A quarter turn per star, with the odd ones raised 2 cm. Star 1, for example, is at about
        // (0, 0.02, 0.24).
        float a = glm::radians(90.0f * float(i));
        Piece(world, "Star" + std::to_string(i), stars,
              {0.24f * std::cos(a), 0.02f * float(i % 2), 0.24f * std::sin(a)}, star,
              {Glow(1.0f, 0.85f, 0.2f)}, true);
    }
    stars.SetActive(false);
    pose.dizzyStars = &stars;

    Object& sweat = Part(world, "Sweat", *rig.head, {0, 0.2f, 0});
    MeshPtr drop = SharedMesh("drop", [] {
        return SlotMesh(1).Add(0, Mesh::Sphere(0.032f), At({0, 0, 0}, {0.8f, 1.3f, 0.8f})).Build();
    });
    const glm::vec3 drops[3] = {{0.185f, 0, 0.07f}, {-0.18f, 0, 0.09f}, {0.11f, 0, 0.16f}};
    for (int i = 0; i < 3; ++i)
        Piece(world, "Drop" + std::to_string(i), sweat, drops[i], drop, {Glow(0.55f, 0.8f, 1.0f)}, true);
    sweat.SetActive(false);
    pose.sweat = &sweat;

    // A single piece, so it is hidden directly and needs no group. It hangs on the torso and leans
    // with it.
    Object& shiver = Piece(world, "Shiver", *rig.torso, {0, 0, 0}, SharedMesh("shiver", ShiverMesh),
                           {Glow(0.45f, 0.82f, 1.0f)});
    pose.shiver = &shiver;

    // Pale green bubbles over a queasy head.
    Object& queasy = Part(world, "Queasy", *rig.head, {0, 0.42f, 0});
    MeshPtr bubble = SharedMesh("queasy", [] {
        return SlotMesh(1).Add(0, Mesh::Sphere(0.03f), At({0, 0, 0})).Build();
    });
    const glm::vec3 bubbles[3] = {{0.08f, 0, 0.05f}, {-0.07f, 0, 0.08f}, {0.0f, 0, -0.06f}};
    for (int i = 0; i < 3; ++i)
        Piece(world, "Bubble" + std::to_string(i), queasy, bubbles[i], bubble, {Glow(0.62f, 0.85f, 0.45f)},
              true);
    queasy.SetActive(false);
    pose.queasy = &queasy;

    // An empty marker in front of the mouth, which is at z = 0.176, and close to the mask's front
    // at 0.224.
    Object& mouth = Part(world, "CoughSet", *rig.head, {0, 0.09f, 0.22f});
    // Placed on the root beside the Animator that Build adds, whose controller raises the Call
    // events. Shiver, sweat and queasy are also known to the pose, so both components refer to the
    // same objects.
    auto& effects = root.AddComponent<ParticleSetupAnimation>();
    effects.coughtSet = &mouth;
    effects.tremble = &shiver;
    effects.fever = &sweat;
    effects.sick = &queasy;
}

void AddProps(World& world, const Rig& rig, Character& patient, FigurePose& pose) {
    patient.Pouch(&Piece(world, "Pouch", *rig.hand[FigurePose::kRight], {0, 0, 0},
                         SharedMesh("pouch", PouchMesh),
                         {Colour(0.58f, 0.4f, 0.2f), Colour(0.98f, 0.8f, 0.25f)}));
    // Hangs in front of the torso rather than on a hand, so swinging arms do not drag it about.
    // The pose receives the cuffs and both hands.
    Object& cuffs = Piece(world, "Handcuff", *rig.torso, {0, 0.08f, 0.3f},
                          SharedMesh("handcuff", HandcuffMesh), {Colour(0.72f, 0.74f, 0.8f)});
    patient.HandCuff(&cuffs);
    pose.cuffs = &cuffs;
    pose.hand[FigurePose::kRight] = rig.hand[FigurePose::kRight];
    pose.hand[FigurePose::kLeft] = rig.hand[FigurePose::kLeft];
}

// For looping states without events. States that need an event are added directly, since this
// helper returns nothing to chain on.
void AddState(engine::AnimatorController& controller, const char* name, double length) {
    controller.AddState(name, length).SetLooping();
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PatientFigure::Controller() {
    // One controller is built on first use and shared by every patient; it is const, so no patient
    // can change it for the others.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // The postures themselves come from FigurePose; a state's length is one cycle of its motion.
        AddState(*c, Const::ANIM_FITIDLE1, 4.8);
        AddState(*c, Const::ANIM_FITIDLE2, 5.0);
        AddState(*c, Const::ANIM_FITIDLE3, 4.0);
        AddState(*c, Const::ANIM_FITIDLE4, 2.2);
        AddState(*c, Const::ANIM_FITWALK, 0.9);
        AddState(*c, Const::ANIM_SICKWALK, 1.3);
        // The symptoms call their effects (ParticleSetupAnimation) at the moment they show.
        c->AddState(Const::ANIM_SICKIDLE, 2.6).SetLooping().AddEvent(0.05, "CallSick");
        c->AddState(Const::ANIM_COUGH, 1.6).SetLooping().AddEvent(0.08, "CallCough");
        // One pass per spell of stars (they last four seconds), so a new spell starts as the last ends.
        c->AddState(Const::ANIM_DIZZY, ParticleSetupAnimation::kDizzyTime)
            .SetLooping()
            .AddEvent(0.1, "CallDizzy");
        c->AddState(Const::ANIM_TREMBLE, 0.84).SetLooping().AddEvent(0.02, "CallTremble");
        AddState(*c, Const::ANIM_CHESTHURT, 1.2);
        c->AddState(Const::ANIM_REJECTED, 2.1).SetLooping().AddEvent(0.05, "CallFever");
        AddState(*c, Const::ANIM_CUFFIDLE, 4.0);
        AddState(*c, Const::ANIM_CUFFWALK, 1.0);
        AddState(*c, Const::ANIM_APPROVED, 1.2);
        AddState(*c, Const::ANIM_LAUGHING, 1.0);
        AddState(*c, Const::ANIM_BRIBING, 2.2);
        AddState(*c, FightCue::kFightState, 0.8);
        // Declared so that the name exists on the controller; no transition made here reads it.
        c->AddBool("isDone");
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> PatientFigure::BubbleController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // Holds the scale at 1, the value PopOut ends on, so the change between the two states
        // makes no jump.
        c->AddState("Idle", 1.0)
            .SetLooping()
            .AddTrack(engine::AnimationTrack::LocalScale())
            .Key(0, glm::vec3(1.0f));
        // Grows from 0.2 to 1.25 in the first 0.2 seconds, overshooting, then settles at 1 by
        // 0.35, which is also the state's length. The last key and the length need to stay equal
        // for the settling to finish.
        c->AddState("PopOut", 0.35)
            .SetNext("Idle")
            .AddTrack(engine::AnimationTrack::LocalScale())
            .Key(0, glm::vec3(0.2f))
            .Key(0.2, glm::vec3(1.25f))
            .Key(0.35, glm::vec3(1.0f));
        return c;
    }();
    return controller;
}

// `line` serves only as the number in the object's name. `position` is set through SetPosition,
// whereas the parts below are placed with SetLocalPosition relative to their parents.
Character& PatientFigure::Build(World& world, Object* parent, const PatientData& data,
                                const glm::vec3& position, int line) {
    Object& root = world.CreateObject("Patient" + std::to_string(line), parent);
    root.transform().SetPosition(position);
    // The figure is modelled with its face towards +z; half a turn makes it look along -z.
    root.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // Added before the rest because CopyContent and the Add functions write into it.
    Character& patient = root.AddComponent<Character>();
    CopyContent(patient, data);

    Object& model = Part(world, "Model", root, {0, 0, 0});
    auto& pose = root.AddComponent<FigurePose>();
    pose.model = &model;
    // Fills pose.body, which the next line reads, so the two cannot be swapped. The material list
    // is made here and belongs to this patient alone.
    Rig rig = BuildRig(world, model, pose, BodyMaterials());
    patient.characterMesh = pose.body.get();
    AddAccessories(world, rig, patient, data);
    AddBubble(world, model, patient, pose);
    AddProps(world, rig, patient, pose);
    AddSymptoms(world, root, rig, pose);
    AddBodyParts(world, rig);

    // Comes after the figure is assembled, so the pose and effect components are already on the
    // root when the Animator joins them.
    patient.Anim(&root.AddComponent<engine::Animator>(Controller()));
    root.AddComponent<CharacterEquipment>();
    root.AddComponent<CharacterRandomize>().isUpdate = data.randomize;
    // Only patients that want to fight carry this component, although the shared controller has
    // the fight state for everyone.
    if (data.wantFight) root.AddComponent<FightCue>();
    return patient;
}

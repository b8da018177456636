/*
 * Builds a complete patient from primitives and hands back its Character with the references
 * filled in. Build makes the root and the Character first, copies the content onto it, then lets
 * the Add helpers hang accessories, bubble, props and body anchors under the child "Model"; the
 * behaviours come last, when those pieces exist. The body mesh and the two animator controllers
 * are built once and shared by all figures, while materials are made anew for each. The patient
 * states move only "Model", which leaves the root free for walking.
 */
#include "gameplay/PatientFigure.h"

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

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
#include "gameplay/StageData.h"

namespace {

using engine::Mesh;
using MeshPtr = std::shared_ptr<Mesh>;
using MaterialPtr = std::shared_ptr<engine::Material>;

// Must equal both the number of Append calls in BodyMesh that pass true and the number of slots
// filled in BodyMaterials.
constexpr size_t kBodySlots = 7;
// Centre of the head above the model's origin. Skull, hair cap, eyes, the two head anchors and the
// "Head" object all build on it, so they move together; the neck anchor has its own height.
constexpr float kHeadY = 1.55f;
constexpr float kFront = 1.0f;  // the figure faces its own +z

// The scale acts on the shape first and the shift comes after, so the position is in unscaled
// units.
glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Each call makes a new material, so recolouring one piece cannot change another.
MaterialPtr Colour(float r, float g, float b) {
    return std::make_shared<engine::Material>(glm::vec4(r, g, b, 1.0f));
}

// Slot by slot: skin, clothPrimary, clothSecondary, trousers, hair, eyes, shoes.
MeshPtr BodyMesh() {
    // Built on the first call and then shared by each patient, so a change to this mesh would show
    // on all of them.
    static const MeshPtr body = [] {
        auto mesh = std::make_shared<Mesh>();
        // The last argument opens a new material slot when true and stays in the current one when
        // false. The order of the true calls therefore has to follow the order of BodyMaterials.
        mesh->Append(*Mesh::Sphere(0.16f), At({0, kHeadY, 0}), true);
        // The hands stay in the head's slot and so take the skin colour. Their centres are also
        // the positions of the ArmLeft and ArmRight anchors in AddBodyParts; move both together.
        mesh->Append(*Mesh::Sphere(0.055f), At({0.29f, 0.86f, 0}), false);
        mesh->Append(*Mesh::Sphere(0.055f), At({-0.29f, 0.86f, 0}), false);
        mesh->Append(*Mesh::Box({0.44f, 0.52f, 0.25f}), At({0, 1.15f, 0}), true);
        mesh->Append(*Mesh::Cylinder(0.06f, 0.5f), At({0.28f, 1.13f, 0}), true);
        mesh->Append(*Mesh::Cylinder(0.06f, 0.5f), At({-0.28f, 1.13f, 0}), false);
        mesh->Append(*Mesh::Box({0.16f, 0.8f, 0.19f}), At({0.11f, 0.5f, 0}), true);
        mesh->Append(*Mesh::Box({0.16f, 0.8f, 0.19f}), At({-0.11f, 0.5f, 0}), false);
        mesh->Append(*Mesh::Sphere(0.166f), At({0, kHeadY + 0.05f, -0.02f}, {1.0f, 0.62f, 1.0f}), true);
        // The eye centres lie about 0.158 from the head's centre (0.06, 0.02 and 0.145 along the
        // axes), just inside the skull's radius of 0.16, so roughly half of each ball shows.
        mesh->Append(*Mesh::Sphere(0.022f), At({0.06f, kHeadY + 0.02f, 0.145f * kFront}), true);
        mesh->Append(*Mesh::Sphere(0.022f), At({-0.06f, kHeadY + 0.02f, 0.145f * kFront}), false);
        mesh->Append(*Mesh::Box({0.17f, 0.09f, 0.27f}), At({0.11f, 0.045f, 0.03f}), true);
        mesh->Append(*Mesh::Box({0.17f, 0.09f, 0.27f}), At({-0.11f, 0.045f, 0.03f}), false);
        return mesh;
    }();
    return body;
}

// A new set for each call: patients share the mesh but not their colours.
std::vector<MaterialPtr> BodyMaterials() {
    std::vector<MaterialPtr> slots(kBodySlots);
    slots[0] = Colour(0.92f, 0.74f, 0.6f);
    slots[1] = Colour(0.3f, 0.45f, 0.7f);
    slots[2] = Colour(0.85f, 0.85f, 0.85f);
    slots[3] = Colour(0.2f, 0.22f, 0.3f);
    slots[4] = Colour(0.15f, 0.1f, 0.08f);
    slots[5] = Colour(0.05f, 0.05f, 0.05f);
    slots[6] = Colour(0.1f, 0.1f, 0.1f);
    return slots;
}

engine::Object& Part(engine::World& world, const char* name, engine::Object& parent, glm::vec3 position) {
    engine::Object& object = world.CreateObject(name, &parent);
    object.transform().SetLocalPosition(position);
    return object;
}

// A hidden mesh object unless the caller asks otherwise. All callers here keep the default, so a
// piece appears only once something activates it.
engine::Object& Piece(engine::World& world, const std::string& name, engine::Object& parent,
                      glm::vec3 position, MeshPtr mesh, MaterialPtr material, bool visible = false) {
    engine::Object& object = world.CreateObject(name, &parent);
    object.transform().SetLocalPosition(position);
    object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
    object.SetActive(visible);
    return object;
}

// Variant 0 of every accessory list is never worn, but it exists so the numbering matches the content.
std::vector<engine::Ref<engine::Object>> Variants(engine::World& world, const char* kind,
                                                  engine::Object& head, int count, MeshPtr (*shape)(int)) {
    // The position in the list equals the number in the object's name, so variant 2 of the hats is
    // "Hat2" at index 2. A count of zero gives an empty list.
    std::vector<engine::Ref<engine::Object>> list;
    for (int i = 0; i < count; ++i) {
        // Four shades in turn: 0.25, 0.4, 0.55 and 0.7. The shape functions repeat every three
        // variants, so shape and shade together repeat only after twelve; variant 5 has shade 0.4
        // with the third shape.
        float shade = 0.25f + 0.15f * float(i % 4);
        list.emplace_back(&Piece(world, std::string(kind) + std::to_string(i), head, {0, 0, 0}, shape(i),
                                 Colour(shade, shade * 0.8f, shade * 0.6f)));
    }
    return list;
}

// Positions are relative to the head's centre, because the pieces hang from "Head". The additions
// pass false to stay in the first slot, as Piece supplies a single material.
MeshPtr HairShape(int i) {
    auto mesh = std::make_shared<Mesh>();
    // Short crops to a bun on top or a ponytail at the back, by variant.
    mesh->Append(*Mesh::Sphere(0.17f), At({0, 0.07f, -0.02f}, {1.02f, 0.55f + 0.08f * float(i % 3), 1.05f}),
                 true);
    if (i % 3 == 1) mesh->Append(*Mesh::Sphere(0.07f), At({0, 0.19f, -0.05f}), false);
    if (i % 3 == 2) mesh->Append(*Mesh::Capsule(0.05f, 0.22f), At({0, -0.02f, -0.17f}), false);
    return mesh;
}

// The crown is 0.12, 0.16 or 0.2 high by variant, around a fixed centre, while the brim stays the
// same.
MeshPtr HatShape(int i) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*Mesh::Cylinder(0.21f, 0.02f), At({0, 0.12f, 0}), true);
    mesh->Append(*Mesh::Cylinder(0.15f, 0.12f + 0.04f * float(i % 3)), At({0, 0.19f, 0}), false);
    return mesh;
}

// Half a lens is 0.04, 0.046 or 0.052 wide and the lens centres are 0.12 apart. The gap shrinks
// from 0.04 to 0.016, so the 0.05 bridge spans it in each variant; at a half width of 0.06 the
// lenses would touch.
MeshPtr GlassesShape(int i) {
    auto mesh = std::make_shared<Mesh>();
    float lens = 0.04f + 0.006f * float(i % 3);
    mesh->Append(*Mesh::Box({lens * 2, lens * 1.4f, 0.01f}), At({0.06f, 0.02f, 0.16f}), true);
    mesh->Append(*Mesh::Box({lens * 2, lens * 1.4f, 0.01f}), At({-0.06f, 0.02f, 0.16f}), false);
    mesh->Append(*Mesh::Box({0.05f, 0.01f, 0.01f}), At({0, 0.025f, 0.16f}), false);
    return mesh;
}

// Adds bare marker objects without a mesh, each carrying a BodyPart that says which region it
// stands for. They hang from the model and so follow its sway.
void AddBodyParts(engine::World& world, engine::Object& model) {
    struct Anchor {
        const char* name;
        BodyPart::BODY_PART part;
        glm::vec3 position;
    };
    // Right is at negative x because the figure faces its own +z.
    static const Anchor anchors[] = {
        {"HeadUpper", BodyPart::BODY_PART::HEAD_UPPER, {0, kHeadY + 0.16f, 0}},
        {"HeadLower", BodyPart::BODY_PART::HEAD_LOWER, {0, kHeadY - 0.08f, 0.12f}},
        {"Neck", BodyPart::BODY_PART::NECK, {0, 1.42f, 0}},
        {"BodyUpper", BodyPart::BODY_PART::BODY_UPPER, {0, 1.2f, 0.13f}},
        {"BodyLower", BodyPart::BODY_PART::BODY_LOWER, {0, 0.92f, 0.13f}},
        {"ArmRight", BodyPart::BODY_PART::ARM_RIGHT, {-0.29f, 0.86f, 0}},
        {"ArmLeft", BodyPart::BODY_PART::ARM_LEFT, {0.29f, 0.86f, 0}},
    };
    for (const Anchor& anchor : anchors)
        Part(world, anchor.name, model, anchor.position).AddComponent<BodyPart>().part = anchor.part;
}

// Index 0 of the icons is quarantine and index 1 is home; code that picks an icon by number relies
// on that order. The animator sits on the bubble object itself, so its scale track resizes both
// icons together.
void AddBubble(engine::World& world, engine::Object& model, Character& patient) {
    engine::Object& bubble = Part(world, "Emoticon", model, {0, 2.05f, 0});
    patient.emotAnim = &bubble.AddComponent<engine::Animator>(PatientFigure::BubbleController());
    auto sphere = Mesh::Sphere(0.1f);
    patient.emoticon[0] = &Piece(world, "Quarantine", bubble, {0, 0, 0}, sphere, Colour(0.85f, 0.2f, 0.2f));
    patient.emoticon[1] = &Piece(world, "Home", bubble, {0, 0, 0}, sphere, Colour(0.2f, 0.75f, 0.3f));

    engine::Object& sparkle = Part(world, "Sparkle", model, {0, 1.9f, 0});
    auto& emitter = sparkle.AddComponent<engine::ParticleEmitter>(uint64_t(patient.object().id()));
    // A single burst: at 40 a second for 0.6 seconds it gives about 24 particles, the last of them
    // gone some 1.4 seconds after the start.
    emitter.loop = false;
    emitter.duration = 0.6f;
    emitter.rate = 40.0f;
    emitter.lifetime = 0.8f;
    emitter.velocityJitter = 1.2f;
    emitter.gravity = {0, -2.0f, 0};
    emitter.startColor = {1.0f, 0.9f, 0.3f, 1.0f};
    emitter.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    sparkle.SetActive(false);
    patient.vfxEmoticon = &sparkle;
}

// The content sets how many variants of each kind exist. All of them hang from one "Head" object,
// so their offsets count from the head's centre and not from the feet.
void AddAccessories(engine::World& world, engine::Object& model, Character& patient,
                    const PatientData& data) {
    engine::Object& head = Part(world, "Head", model, {0, kHeadY, 0});
    patient.hair = Variants(world, "Hair", head, data.hair, HairShape);
    patient.hats = Variants(world, "Hat", head, data.hats, HatShape);
    patient.glasses = Variants(world, "Glasses", head, data.glasses, GlassesShape);
    patient.mustache = &Piece(world, "Mustache", head, {0, -0.06f, 0.15f}, Mesh::Box({0.1f, 0.025f, 0.02f}),
                              Colour(0.12f, 0.08f, 0.06f));
    patient.mask = &Piece(world, "Mask", head, {0, -0.06f, 0.13f}, Mesh::Box({0.2f, 0.11f, 0.06f}),
                          Colour(0.75f, 0.9f, 0.95f));
}

// The props hang from the model and not from the head: the pouch beside the right hand, the cuffs
// in front of the body at hand height.
void AddProps(engine::World& world, engine::Object& model, Character& patient) {
    patient.Pouch(&Piece(world, "Pouch", model, {-0.3f, 0.95f, 0.16f}, Mesh::Sphere(0.09f),
                         Colour(0.55f, 0.38f, 0.18f)));
    patient.HandCuff(&Piece(world, "Handcuff", model, {0, 0.9f, 0.16f}, Mesh::Box({0.32f, 0.05f, 0.05f}),
                            Colour(0.7f, 0.7f, 0.75f)));
}

// Copies only what the Character itself keeps. The accessory counts and the randomize flag are
// read straight from the content by AddAccessories and Build. A new patient field has to be added
// here to reach the Character.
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

// The sway of a state: keys for the model's offset and its tilt (pitch, yaw, roll in degrees).
struct Sway {
    // In seconds, like the key times. The moving sways here end on the pose they began with, so
    // the loop shows no jump.
    double length;
    std::vector<std::pair<double, glm::vec3>> offset;
    std::vector<std::pair<double, glm::vec3>> tilt;
};

// The tracks find their target by the name "Model", which must match the child made in Build. Both
// tracks are written even for a motionless state, so that entering it sets offset and tilt instead
// of leaving those of the state before.
void AddState(engine::AnimatorController& controller, const char* name, const Sway& sway) {
    engine::AnimatorState& state = controller.AddState(name, sway.length).SetLooping();
    engine::AnimationTrack& offset = state.AddTrack(engine::AnimationTrack::LocalPosition("Model"));
    for (const auto& [t, v] : sway.offset)
        offset.Key(t, v);
    engine::AnimationTrack& tilt = state.AddTrack(engine::AnimationTrack::LocalEulerAngles("Model"));
    for (const auto& [t, v] : sway.tilt)
        tilt.Key(t, v);
}

Sway Still(double length, glm::vec3 tilt = glm::vec3(0.0f)) {
    return {length, {{0, glm::vec3(0.0f)}}, {{0, tilt}}};
}

// Rises to the full height at half the length and is down again at the end: Bob(2.0, 0.015f) peaks
// at 1.0 second. The tilt is held throughout.
Sway Bob(double length, float height, glm::vec3 tilt = glm::vec3(0.0f)) {
    return {
        length, {{0, glm::vec3(0.0f)}, {length / 2, {0, height, 0}}, {length, glm::vec3(0.0f)}}, {{0, tilt}}};
}

// Swings from one tilt to the other and back without moving the model. The two ends need not lie
// around upright: the cough goes between 4 and 22 degrees of pitch and so never straightens up.
Sway Rock(double length, glm::vec3 from, glm::vec3 to) {
    return {length, {{0, glm::vec3(0.0f)}}, {{0, from}, {length / 2, to}, {length, from}}};
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> PatientFigure::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        AddState(*c, Const::ANIM_FITIDLE1, Rock(2.4, {0, 0, -1.5f}, {0, 0, 1.5f}));
        AddState(*c, Const::ANIM_FITIDLE2, Bob(2.0, 0.015f));
        AddState(*c, Const::ANIM_FITIDLE3, Rock(3.0, {0, -6, 0}, {0, 6, 0}));
        AddState(*c, Const::ANIM_FITIDLE4, Rock(1.6, {-2, 0, 0}, {2, 0, 0}));
        AddState(*c, Const::ANIM_FITWALK, Bob(0.5, 0.04f));
        // Written out because Bob and Rock each move only one of the two tracks, while this walk
        // steps and rolls at once under a steady pitch of 10 degrees.
        AddState(*c, Const::ANIM_SICKWALK,
                 {0.9,
                  {{0, glm::vec3(0)}, {0.45, {0, 0.02f, 0}}, {0.9, glm::vec3(0)}},
                  {{0, {10, 0, -3}}, {0.45, {10, 0, 3}}, {0.9, {10, 0, -3}}}});
        AddState(*c, Const::ANIM_SICKIDLE, Still(2.0, {10, 0, 0}));
        AddState(*c, Const::ANIM_COUGH, Rock(0.8, {4, 0, 0}, {22, 0, 0}));
        AddState(*c, Const::ANIM_DIZZY, Rock(1.6, {0, 0, -7}, {0, 0, 7}));
        // A sideways shake of 0.012 each way, a little over eight times a second.
        AddState(*c, Const::ANIM_TREMBLE,
                 {0.12,
                  {{0, {-0.012f, 0, 0}}, {0.06, {0.012f, 0, 0}}, {0.12, {-0.012f, 0, 0}}},
                  {{0, glm::vec3(0)}}});
        AddState(*c, Const::ANIM_CHESTHURT, Rock(1.2, {14, 0, 0}, {20, 0, 2}));
        AddState(*c, Const::ANIM_REJECTED, Rock(1.5, {6, 0, -4}, {6, 0, 4}));
        AddState(*c, Const::ANIM_CUFFIDLE, Still(1.0, {6, 0, 0}));
        AddState(*c, Const::ANIM_CUFFWALK, Bob(0.6, 0.025f, {6, 0, 0}));
        AddState(*c, Const::ANIM_APPROVED, Bob(0.8, 0.08f));
        AddState(*c, Const::ANIM_LAUGHING, Rock(0.5, {-4, 0, 0}, {-12, 0, 0}));
        AddState(*c, Const::ANIM_BRIBING, Rock(1.0, {0, -10, 0}, {0, 10, 0}));
        // A lunge of 0.08 along the facing direction at half time, as the body twists from -18 to
        // 18 degrees of yaw.
        AddState(*c, FightCue::kFightState,
                 {0.4,
                  {{0, glm::vec3(0)}, {0.2, {0, 0.03f, 0.08f}}, {0.4, glm::vec3(0)}},
                  {{0, {0, -18, 0}}, {0.2, {-8, 18, 0}}, {0.4, {0, -18, 0}}}});
        c->AddBool("isDone");
        return c;
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> PatientFigure::BubbleController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle", 1.0)
            .SetLooping()
            .AddTrack(engine::AnimationTrack::LocalScale())
            .Key(0, glm::vec3(1.0f));
        // Grows past full size to 1.25 and settles at 1.0, the scale that Idle holds, so the
        // change of state is not visible.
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

Character& PatientFigure::Build(engine::World& world, engine::Object* parent, const PatientData& data,
                                const glm::vec3& position, int line) {
    engine::Object& root = world.CreateObject("Patient" + std::to_string(line), parent);
    // Set in world space with the parent already attached, so the parent's own offset is not added
    // to it.
    root.transform().SetPosition(position);
    // Half a turn, so the figure's front points along the world's -z.
    root.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    // Has to exist before the helpers run, since they store their pieces in it.
    Character& patient = root.AddComponent<Character>();
    CopyContent(patient, data);

    engine::Object& model = Part(world, "Model", root, {0, 0, 0});
    patient.characterMesh = &model.AddComponent<engine::MeshRenderer>(BodyMesh(), BodyMaterials());
    AddAccessories(world, model, patient, data);
    AddBubble(world, model, patient);
    AddProps(world, model, patient);
    AddBodyParts(world, model);

    // The animator belongs on the root: its tracks address "Model" as a child.
    patient.Anim(&root.AddComponent<engine::Animator>(Controller()));
    root.AddComponent<CharacterEquipment>();
    root.AddComponent<CharacterRandomize>().isUpdate = data.randomize;
    if (data.wantFight) root.AddComponent<FightCue>();
    return patient;
}

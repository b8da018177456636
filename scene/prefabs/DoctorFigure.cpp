#include "scene/prefabs/DoctorFigure.h"

#include "room/DoctorScript.h"
#include "scene/art/RoomKit.h"

namespace {

using engine::Object;
using glm::vec3;

// Where the right hand holds things, in front of the figure at waist height.
constexpr vec3 kHand{0.3f, 0.98f, 0.28f};

// The grip sits in the fist (HandR, up and forward of the hold point) and the body rests on top of it.
Object& Thermometer(RoomKit& kit, Object& hand) {
    Object& item = kit.Group(DoctorFigure::kStaffNames[0], &hand, {0.0f, 0.085f, 0.06f});
    kit.Box("Body", &item, {0.0f, 0.05f, 0.06f}, {0.07f, 0.08f, 0.22f}, "White");
    kit.Box("Grip", &item, {0.0f, -0.04f, 0.0f}, {0.06f, 0.14f, 0.07f}, "Grip", {-15.0f, 0.0f, 0.0f});
    kit.Cylinder("Tip", &item, {0.0f, 0.05f, 0.19f}, 0.025f, 0.05f, "RedCross", {90.0f, 0.0f, 0.0f});
    return item;
}

Object& Syringe(RoomKit& kit, Object& hand) {
    Object& item = kit.Group(DoctorFigure::kStaffNames[1], &hand, {0.0f, 0.05f, 0.0f}, {60.0f, 0.0f, 0.0f});
    kit.Cylinder("Barrel", &item, {0.0f, 0.0f, 0.0f}, 0.03f, 0.22f, "Glass");
    kit.Cylinder("Liquid", &item, {0.0f, 0.03f, 0.0f}, 0.024f, 0.14f, "Liquid");
    kit.Cylinder("Plunger", &item, {0.0f, -0.15f, 0.0f}, 0.012f, 0.1f, "Steel");
    kit.Cylinder("Needle", &item, {0.0f, 0.16f, 0.0f}, 0.004f, 0.1f, "Chrome");
    return item;
}

Object& FirstAidKit(RoomKit& kit, Object& hand) {
    Object& item = kit.Group(DoctorFigure::kStaffNames[2], &hand, {0.0f, -0.12f, 0.0f});
    kit.Box("Case", &item, {0.0f, 0.0f, 0.0f}, {0.12f, 0.24f, 0.32f}, "RedCross");
    kit.Box("CrossUp", &item, {0.065f, 0.0f, 0.0f}, {0.01f, 0.14f, 0.05f}, "White");
    kit.Box("CrossAcross", &item, {0.065f, 0.0f, 0.0f}, {0.01f, 0.05f, 0.14f}, "White");
    kit.Cylinder("Handle", &item, {0.0f, 0.15f, 0.0f}, 0.015f, 0.14f, "Black", {90.0f, 0.0f, 0.0f});
    return item;
}

// Eyes, brows, nose, a smile and ears on the front (+z) of the head, a neck below it.
void Face(RoomKit& kit, Object& root) {
    for (float x : {0.055f, -0.055f}) {
        kit.Sphere("Eye", &root, {x, 1.72f, 0.142f}, 0.022f, "Black", {1.0f, 1.25f, 0.5f});
        kit.Box("Brow", &root, {x, 1.772f, 0.142f}, {0.055f, 0.014f, 0.015f}, "Hair",
                {0.0f, 0.0f, x > 0 ? 6.0f : -6.0f});
        kit.Sphere("Ear", &root, {x * 2.9f, 1.7f, 0.0f}, 0.035f, "Skin", {0.45f, 1.0f, 0.75f});
        kit.Box("SmileEnd", &root, {x * 0.55f, 1.64f, 0.146f}, {0.022f, 0.01f, 0.01f}, "Black",
                {0.0f, 0.0f, x > 0 ? 30.0f : -30.0f});
    }
    kit.Sphere("Nose", &root, {0.0f, 1.69f, 0.158f}, 0.022f, "Skin");
    kit.Box("Smile", &root, {0.0f, 1.633f, 0.15f}, {0.045f, 0.01f, 0.01f}, "Black");
    kit.Cylinder("Neck", &root, {0.0f, 1.54f, 0.0f}, 0.05f, 0.1f, "Skin");
}

// The front of the white coat: scrubs at the open collar, buttons, a pen in the breast pocket, a
// name badge, the stethoscope round the neck, and hands at the ends of the sleeves.
void Coat(RoomKit& kit, Object& root) {
    kit.Box("Collar", &root, {0.0f, 1.4f, 0.198f}, {0.1f, 0.2f, 0.02f}, "Scrubs", {-12.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i)
        kit.Sphere("Button", &root, {0.0f, 1.22f - 0.14f * float(i), 0.218f}, 0.013f, "Steel");
    kit.Box("Pocket", &root, {-0.1f, 1.3f, 0.212f}, {0.09f, 0.006f, 0.012f}, "Steel");
    kit.Cylinder("Pen", &root, {-0.08f, 1.33f, 0.21f}, 0.008f, 0.08f, "Grip");
    kit.Box("Badge", &root, {0.1f, 1.33f, 0.212f}, {0.07f, 0.045f, 0.01f}, "Grip");
    for (float x : {0.06f, -0.06f})
        kit.Capsule("Tube", &root, {x, 1.4f, 0.19f}, 0.01f, 0.2f, "Black",
                    {-15.0f, 0.0f, x > 0 ? -18.0f : 18.0f});
    kit.Cylinder("ChestPiece", &root, {0.03f, 1.29f, 0.215f}, 0.025f, 0.012f, "Chrome", {90.0f, 0.0f, 0.0f});
    kit.Sphere("HandL", &root, {-0.33f, 0.84f, 0.0f}, 0.055f, "Skin");
    kit.Sphere("HandR", &root, {0.3f, 1.02f, 0.34f}, 0.055f, "Skin");
}

void Body(RoomKit& kit, Object& root) {
    kit.Capsule("LegL", &root, {-0.1f, 0.42f, 0.0f}, 0.08f, 0.84f, "Scrubs");
    kit.Capsule("LegR", &root, {0.1f, 0.42f, 0.0f}, 0.08f, 0.84f, "Scrubs");
    kit.Box("ShoeL", &root, {-0.1f, 0.04f, 0.05f}, {0.12f, 0.08f, 0.24f}, "Shoe");
    kit.Box("ShoeR", &root, {0.1f, 0.04f, 0.05f}, {0.12f, 0.08f, 0.24f}, "Shoe");
    kit.Capsule("Coat", &root, {0.0f, 1.12f, 0.0f}, 0.22f, 0.86f, "Coat");
    kit.Capsule("ArmL", &root, {-0.28f, 1.15f, 0.0f}, 0.06f, 0.6f, "Coat", {0.0f, 0.0f, -8.0f});
    kit.Capsule("ArmR", &root, {0.28f, 1.2f, 0.14f}, 0.06f, 0.5f, "Coat", {-55.0f, 0.0f, 0.0f});
    kit.Sphere("Head", &root, {0.0f, 1.7f, 0.0f}, 0.16f, "Skin");
    kit.Sphere("Hair", &root, {0.0f, 1.77f, -0.02f}, 0.165f, "Hair", {1.0f, 0.7f, 1.0f});
    Face(kit, root);
    Coat(kit, root);
}

}  // namespace

std::vector<engine::Ref<engine::Object>> DoctorFigure::Build(engine::World& world, engine::Object& parent) {
    RoomKit kit(world);
    Body(kit, parent);
    Object& hand = kit.Group("Hand", &parent, kHand);
    std::vector<engine::Ref<engine::Object>> staff;
    for (Object* item : {&Thermometer(kit, hand), &Syringe(kit, hand), &FirstAidKit(kit, hand)}) {
        item->SetActive(false);
        staff.emplace_back(item);
    }
    return staff;
}

void DoctorFigure::Dress(engine::World& world, DoctorScript& doctor) {
    if (!doctor.doctorStaff.empty()) return;
    // The menu camera stands on the doctor's -z side; the figure is built facing +z.
    doctor.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    doctor.doctorStaff = Build(world, doctor.object());
}

/*
 * Builds a doctor out of simple shapes, with three items in the right hand that start hidden.
 * Dress is the way in for a DoctorScript: it calls Build on the script's own object and keeps the
 * returned list. That list is indexed by accessory variant, and SettingRoom::LoadItemDoctor later
 * shows one entry by that index.
 */
#include "room/DoctorFigure.h"

#include "core/DoctorScript.h"
#include "room/RoomKit.h"

namespace {

using engine::Object;
using glm::vec3;

// Where the right hand holds things, in front of the figure at waist height.
constexpr vec3 kHand{0.3f, 0.98f, 0.28f};

Object& Thermometer(RoomKit& kit, Object& hand) {
    Object& item = kit.Group(DoctorFigure::kStaffNames[0], &hand);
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
    // Hung 0.12 below the hand so that the handle, 0.15 up inside the group, ends 0.03 above the
    // hand point and the case hangs under it.
    Object& item = kit.Group(DoctorFigure::kStaffNames[2], &hand, {0.0f, -0.12f, 0.0f});
    kit.Box("Case", &item, {0.0f, 0.0f, 0.0f}, {0.12f, 0.24f, 0.32f}, "RedCross");
    // The two bars swap their 0.14 and 0.05 sides to form a cross. Their x of 0.065 lies just past
    // half the case's 0.12 width, which puts them on its side face.
    kit.Box("CrossUp", &item, {0.065f, 0.0f, 0.0f}, {0.01f, 0.14f, 0.05f}, "White");
    kit.Box("CrossAcross", &item, {0.065f, 0.0f, 0.0f}, {0.01f, 0.05f, 0.14f}, "White");
    kit.Cylinder("Handle", &item, {0.0f, 0.15f, 0.0f}, 0.015f, 0.14f, "Black", {90.0f, 0.0f, 0.0f});
    return item;
}

void Body(RoomKit& kit, Object& root) {
    kit.Capsule("LegL", &root, {-0.1f, 0.42f, 0.0f}, 0.08f, 0.84f, "Scrubs");
    kit.Capsule("LegR", &root, {0.1f, 0.42f, 0.0f}, 0.08f, 0.84f, "Scrubs");
    kit.Box("ShoeL", &root, {-0.1f, 0.04f, 0.05f}, {0.12f, 0.08f, 0.24f}, "Shoe");
    kit.Box("ShoeR", &root, {0.1f, 0.04f, 0.05f}, {0.12f, 0.08f, 0.24f}, "Shoe");
    kit.Capsule("Coat", &root, {0.0f, 1.12f, 0.0f}, 0.22f, 0.86f, "Coat");
    kit.Capsule("ArmL", &root, {-0.28f, 1.15f, 0.0f}, 0.06f, 0.6f, "Coat", {0.0f, 0.0f, -8.0f});
    // Pitched by 55 degrees so that the lower end reaches forward to about kHand; moving one calls
    // for moving the other.
    kit.Capsule("ArmR", &root, {0.28f, 1.2f, 0.14f}, 0.06f, 0.5f, "Coat", {-55.0f, 0.0f, 0.0f});
    kit.Sphere("Head", &root, {0.0f, 1.7f, 0.0f}, 0.16f, "Skin");
    kit.Sphere("Hair", &root, {0.0f, 1.77f, -0.02f}, 0.165f, "Hair", {1.0f, 0.7f, 1.0f});
}

}  // namespace

std::vector<engine::Ref<engine::Object>> DoctorFigure::Build(engine::World& world, engine::Object& parent) {
    RoomKit kit(world);
    Body(kit, parent);
    Object& hand = kit.Group("Hand", &parent, kHand);
    std::vector<engine::Ref<engine::Object>> staff;
    // A braced list is evaluated from left to right, so the items are built and listed in the
    // order of kStaffNames. Changing the order changes which item a variant shows.
    for (Object* item : {&Thermometer(kit, hand), &Syringe(kit, hand), &FirstAidKit(kit, hand)}) {
        item->SetActive(false);
        staff.emplace_back(item);
    }
    return staff;
}

void DoctorFigure::Dress(engine::World& world, DoctorScript& doctor) {
    // A list that is already filled is kept, so a second call does not build a second body over
    // the first.
    if (!doctor.doctorStaff.empty()) return;
    doctor.doctorStaff = Build(world, doctor.object());
}

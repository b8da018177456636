/*
 * Equips the room's items, puts them on show and flies the camera between viewpoints. SetItem is
 * the centre: it starts the loader for a category, then records the choice in GameManager's
 * equipped list and saves it; OpenRoom replays that list through it. Loaders swap a furniture
 * object, a surface material or the doctor's hand-held item. They can overlap across frames, so
 * each takes a ticket for its category and the newest one wins. The camera methods all end in Fly,
 * which works together with CameraRotation through isMove.
 */
#include "room/SettingRoom.h"

#include <string>

#include "content/PreLoader.h"
#include "core/Const.h"
#include "core/GameManager.h"
#include "core/KOZ.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "room/CameraRotation.h"
#include "room/DoctorScript.h"

namespace {

// These numbers index the equipped list, the tickets and kFocus, and match the carousel's pages.
// Bed to lamp must stay contiguous, because IsFurniture tests them as a range.
constexpr int kBed = 1;
constexpr int kCabinet = 5;
constexpr int kLamp = 7;
constexpr int kWallpaper = 8;
constexpr int kFloor = 9;
constexpr int kCeiling = 10;

// Starts at the bed, so the index is the category minus 1: category 5 reads entry 4, "Cabinet".
// The name is the start of the resource name, which the variant number completes.
const SettingRoom::FurnitureSlot kFurniture[] = {
    {"Bed", {-2.291535f, 0.2731063f, -3.05f}},     {"Table", {0.9f, 0.2737311f, -3.49f}},
    {"Object", {0.78f, 1.261f, -3.792f}},          {"Poster", {-4.055f, 2.278f, -1.55f}},
    {"Cabinet", {-3.646547f, 0.2776901f, -1.14f}}, {"Carpet", {-0.01f, 0.2722406f, 0.81f}},
    {"Lamp", {0.5242977f, 4.78f, -1.408662f}},
};

const SettingRoom::Viewpoint kHome{75.8f, {3.1f, 4.3f, 3.0f}, {20.316f, 216.625f, -0.115f}, false};

// One entry per category, in category order. The last value is clearsMove: where it is false, Fly
// leaves drag-look as it was.
const SettingRoom::Viewpoint kFocus[SettingRoom::kCategories] = {
    {70.0f, {2.44f, 1.75f, 2.57f}, {15.103f, 228.134f, 0.0f}, true},
    {70.0f, {3.25f, 2.59f, 1.03f}, {20.316f, 231.183f, -0.115f}, true},
    {70.0f, {0.5f, 1.75f, 1.22f}, {14.324f, 176.315f, 0.0f}, true},
    {70.0f, {2.58f, 1.73f, -2.17f}, {14.324f, 231.107f, 0.0f}, true},
    {75.0f, {-1.7f, 1.71f, -1.2f}, {-3.293f, 262.014f, -0.441f}, false},
    {70.0f, {-1.19f, 1.12f, 0.85f}, {15.245f, 229.898f, 0.0f}, true},
    {70.0f, {0.325f, 2.295f, 4.677f}, {29.204f, 185.305f, 0.0f}, true},
    {70.0f, {0.23f, 1.75f, 3.65f}, {-21.691f, 176.733f, 1.267f}, true},
    {75.8f, {1.95f, 3.16f, 6.93f}, {20.316f, 198.549f, -0.115f}, false},
    {75.8f, {1.95f, 3.16f, 6.93f}, {20.316f, 198.549f, -0.115f}, false},
    {75.8f, {1.95f, 3.16f, 6.93f}, {-9.346f, 198.607f, -0.109f}, false},
};

bool ValidCategory(int category) {
    return category >= 0 && category < SettingRoom::kCategories;
}

bool ValidVariant(int variant) {
    return variant >= 0 && variant < SettingRoom::kVariants;
}

bool IsFurniture(int category) {
    return category >= kBed && category <= kLamp;
}

bool AccessoryOwned(int selected) {
    GameManager* game = GameManager::Instance();
    return game && ValidVariant(selected) && game->Skin()[size_t(SettingRoom::kAccessory)][size_t(selected)];
}

// The pointer leads into the DoctorScript, so LoadItemDoctor asks for it again after each wait
// instead of keeping it across frames.
const std::vector<engine::Ref<engine::Object>>* MenuDoctorStaff() {
    GameManager* game = GameManager::Instance();
    DoctorScript* doctor = game ? game->doctorMainMenu.get() : nullptr;
    return doctor ? &doctor->doctorStaff : nullptr;
}

}  // namespace

// A category that is not furniture gets the bed's slot, so the index stays inside the table.
const SettingRoom::FurnitureSlot& SettingRoom::Furniture(int category) {
    return kFurniture[size_t(IsFurniture(category) ? category - kBed : 0)];
}

const SettingRoom::Viewpoint& SettingRoom::Home() {
    return kHome;
}

const SettingRoom::Viewpoint& SettingRoom::Focus(int category) {
    return kFocus[size_t(ValidCategory(category) ? category : 0)];
}

// The order must match kFurniture. LoadFurniture and Deliver use the result without a null test,
// which holds because the loaders pass them only categories 1 to 7.
engine::Ref<engine::Object>* SettingRoom::FurnitureField(int category) {
    engine::Ref<engine::Object>* fields[] = {&bed, &table, &tableObject, &poster, &cabinet, &carpet, &lamp};
    return IsFurniture(category) ? fields[category - kBed] : nullptr;
}

engine::Routine SettingRoom::OpenRoom() {
    for (int category = 0; category < kCategories; ++category) {
        int variant = 0;
        if (GameManager* game = GameManager::Instance()) variant = game->Equip()[size_t(category)];
        // The saved list comes from disk; an entry no variant answers to falls back to the free one.
        if (!ValidVariant(variant)) {
            KOZ::LogWarning("Room: saved variant " + std::to_string(variant) + " of category " +
                            std::to_string(category) + " does not exist, showing variant 0");
            // SetItem then finds the saved number different from 0, so the corrected choice is
            // written back and flushed.
            variant = 0;
        }
        SetItem(category, variant);
        // Spreads the loading over time, one category per fixed update.
        co_await engine::WaitForFixedUpdate();
    }
}

void SettingRoom::SetItem(int objects, int type) {
    if (!ValidCategory(objects) || !ValidVariant(type)) {
        KOZ::LogError("Room: there is no item " + std::to_string(type) + " in category " +
                      std::to_string(objects));
        return;
    }
    StartRoutine(StartLoader(objects, type));
    GameManager* game = GameManager::Instance();
    if (!game) return;
    // Has to be read before the next line overwrites the entry, or it would always be false.
    bool changed = game->Equip()[size_t(objects)] != type;
    game->Equip()[size_t(objects)] = type;
    game->SaveEquip();
    // The equipped list is written key by key without a flush; a new choice goes to disk at once so
    // that quitting right after equipping keeps it.
    if (changed) engine::Preferences::Of(world()).Save();
}

// SetItem has already checked the category, which leaves the ceiling for the default case.
engine::Routine SettingRoom::StartLoader(int category, int selected) {
    switch (category) {
        case 0:
            return LoadItemDoctor(selected);
        case 1:
            return LoadBed(selected);
        case 2:
            return LoadTable(selected);
        case 3:
            return LoadOTableObject(selected);
        case 4:
            return LoadPoster(selected);
        case 5:
            return LoadCabinet(selected);
        case 6:
            return LoadCarpet(selected);
        case 7:
            return LoadLamp(selected);
        case 8:
            return LoadWallpaper(selected);
        case 9:
            return LoadFloor(selected);
        default:
            return LoadCelling(selected);
    }
}

engine::Routine SettingRoom::LoadBed(int selected) {
    return LoadFurniture(1, selected);
}
engine::Routine SettingRoom::LoadTable(int selected) {
    return LoadFurniture(2, selected);
}
engine::Routine SettingRoom::LoadOTableObject(int selected) {
    return LoadFurniture(3, selected);
}
engine::Routine SettingRoom::LoadPoster(int selected) {
    return LoadFurniture(4, selected);
}
engine::Routine SettingRoom::LoadCabinet(int selected) {
    return LoadFurniture(5, selected);
}
engine::Routine SettingRoom::LoadCarpet(int selected) {
    return LoadFurniture(6, selected);
}
engine::Routine SettingRoom::LoadLamp(int selected) {
    return LoadFurniture(7, selected);
}
engine::Routine SettingRoom::LoadWallpaper(int selected) {
    return LoadSurface(kWallpaper, selected);
}
engine::Routine SettingRoom::LoadFloor(int selected) {
    return LoadSurface(kFloor, selected);
}
engine::Routine SettingRoom::LoadCelling(int selected) {
    return LoadSurface(kCeiling, selected);
}

engine::Routine SettingRoom::LoadFurniture(int category, int selected) {
    // Equipping two beds quickly might take tickets 12 and 13. If the first bed arrives last, its
    // 12 no longer matches the 13 kept for the category, and Deliver destroys it.
    uint64_t ticket = ++nextTicket_;
    tickets_[size_t(category)] = ticket;
    engine::Ref<engine::Object>& field = *FurnitureField(category);
    // The old piece goes before the new one is loaded, so the place is empty meanwhile and stays
    // empty if the load brings nothing.
    if (engine::Object* old = field.get()) world().Destroy(*old);
    field.reset();

    const FurnitureSlot& slot = Furniture(category);
    // Category 5 with variant 2 gives ROOMITEM_PATH followed by "Cabinet2".
    std::string path = std::string(Const::ROOMITEM_PATH) + slot.resourceName + std::to_string(selected);
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    co_await PreLoader::Load(
        path, [this, category, ticket](engine::Object* instance) { Deliver(category, ticket, instance); },
        under, true);
    if (category == kCabinet) co_await engine::WaitForEndOfFrame();

    // A later equip may have taken over during the waits; the field then belongs to that routine,
    // which places its own piece.
    if (Current(category, ticket))
        if (engine::Object* instance = field.get())
            instance->transform().SetLocalPosition(slot.localPosition);
    co_await engine::WaitForFixedUpdate();
}

void SettingRoom::Deliver(int category, uint64_t ticket, engine::Object* instance) {
    if (!instance) return;
    // Two equips of one category in quick succession: only the later one may stay in the room.
    if (!Current(category, ticket)) {
        world().Destroy(*instance);
        return;
    }
    engine::Ref<engine::Object>& field = *FurnitureField(category);
    if (engine::Object* old = field.get(); old && old != instance) world().Destroy(*old);
    field = instance;
}

engine::Routine SettingRoom::LoadSurface(int category, int selected) {
    uint64_t ticket = ++nextTicket_;
    tickets_[size_t(category)] = ticket;
    engine::MeshRenderer* renderer = category == kWallpaper ? wallpaper.get()
                                     : category == kFloor   ? floor.get()
                                                            : ceiling.get();
    const auto& materials = category == kWallpaper ? matWallpaper
                            : category == kFloor   ? matFloor
                                                   : matCeilling;
    // A material list shorter than the number of variants leaves the present surface as it is.
    if (renderer && ValidVariant(selected) && size_t(selected) < materials.size()) {
        // Only the first material slot is replaced; further slots keep theirs.
        if (renderer->materials.empty())
            renderer->materials.push_back(materials[size_t(selected)]);
        else
            renderer->materials[0] = materials[size_t(selected)];
    }
    co_await engine::WaitForFixedUpdate();
}

void SettingRoom::SetStaff(const std::vector<engine::Ref<engine::Object>>& staff, size_t index, bool shown) {
    if (index < staff.size())
        if (engine::Object* item = staff[index].get()) item->SetActive(shown);
}

// First hides every variant on both the room's doctor and the menu's, one per fixed update, then
// shows the selected one on both. The ticket is tested after each wait that another step follows,
// so an overtaken routine stops.
engine::Routine SettingRoom::LoadItemDoctor(int selected) {
    uint64_t ticket = ++nextTicket_;
    tickets_[size_t(kAccessory)] = ticket;
    for (size_t k = 0; k < size_t(kVariants); ++k) {
        SetStaff(doctorStaff, k, false);
        co_await engine::WaitForFixedUpdate();
        // A later equip has taken over; it hides and shows everything itself.
        if (!Current(kAccessory, ticket)) co_return;
        if (const auto* menuStaff = MenuDoctorStaff()) SetStaff(*menuStaff, k, false);
    }
    // An accessory that is not owned leaves both doctors with empty hands, even though SetItem has
    // recorded it as equipped.
    if (!AccessoryOwned(selected)) co_return;

    SetStaff(doctorStaff, size_t(selected), true);
    co_await engine::WaitForFixedUpdate();
    // Without this second test an overtaken routine could still show its item on the menu doctor
    // next to the newer one.
    if (!Current(kAccessory, ticket)) co_return;
    if (const auto* menuStaff = MenuDoctorStaff()) SetStaff(*menuStaff, size_t(selected), true);
}

// The field of view changes at once, while position and rotation glide. Without a camera nothing
// happens, and isMove keeps its value.
void SettingRoom::Fly(const Viewpoint& view, bool moveWhenDone) {
    engine::Object* camera = cam.get();
    if (!camera) return;
    if (auto* lens = camera->GetComponent<engine::Camera>()) lens->fieldOfView = view.fieldOfView;
    // Drag-look has to stop before the flight, since CameraRotation would set the camera's angles
    // while the turn is animating them.
    if (view.clearsMove && camScript) camScript->isMove = false;

    auto& tweens = world().Get<engine::TweenEngine>();
    // A flight still under way gives way to the new one; left running, the two would fight over the
    // camera, and the room overview's late completion would turn drag-look back on at a close-up.
    tweens.KillTweens(camera->transform());
    engine::Transform& place = camera->transform();
    tweens.LocalMove(place, view.localPosition, kMoveSeconds);
    engine::Tween turn =
        tweens.LocalRotate(place, engine::Transform::QuatFromEuler(view.eulerAngles), kTurnSeconds);
    if (moveWhenDone) {
        engine::Ref<SettingRoom> self(this);
        // Drag-look comes back only when the turn has finished, and the Ref is tested because the
        // room may be gone by then.
        turn.OnComplete([self] {
            if (self) self->CanMove();
        });
    }
}

// The only flight that turns drag-look on at its end; the close-ups below pass false.
void SettingRoom::ViewHome() {
    Fly(kHome, true);
}
// This and the Buy methods below only move the camera; nothing is bought or equipped here.
// ScrollSnapping calls them through its table, and each index is the category whose view is shown.
void SettingRoom::BuySkins() {
    Fly(kFocus[0], false);
}
void SettingRoom::BuyBed() {
    Fly(kFocus[1], false);
}
void SettingRoom::BuyTable() {
    Fly(kFocus[2], false);
}
void SettingRoom::BuyAccesoris() {
    Fly(kFocus[3], false);
}
void SettingRoom::BuyPoster() {
    Fly(kFocus[4], false);
}
void SettingRoom::BuyCabinet() {
    Fly(kFocus[5], false);
}
void SettingRoom::BuyCarpet() {
    Fly(kFocus[6], false);
}
void SettingRoom::BuyLamp() {
    Fly(kFocus[7], false);
}
void SettingRoom::BuyWallpaper() {
    Fly(kFocus[8], false);
}
void SettingRoom::BuyFloor() {
    Fly(kFocus[9], false);
}
void SettingRoom::BuyCeilling() {
    Fly(kFocus[10], false);
}

void SettingRoom::CanMove() {
    if (camScript) camScript->isMove = true;
}

/*
 * Adds the "room" and "shop" sections to the world's state report. Install registers one callback
 * per section, and each callback looks up the managers afresh when it runs, so no state is kept
 * here between dumps. From the managers it follows references to the room or the shop and has
 * small helpers turn each part into JSON. A missing part usually becomes null under its own key,
 * while a missing manager, room or shop leaves the whole section unfilled. The JSON type is the
 * ordered one, so keys come out in the order they are assigned.
 */
#include "harness/RoomReport.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/platform/StateReport.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "room/CameraRotation.h"
#include "room/DoctorScript.h"
#include "room/ScrollSnapping.h"
#include "room/SettingRoom.h"
#include "room/UIShop.h"
#include "ui/UIManager.h"

namespace {

using Json = nlohmann::ordered_json;

// Indexed by category minus one, since furniture categories count from 1: category 1 is "bed" and
// category 7 is "lamp". The order must follow FurnitureField's numbering.
constexpr const char* kFurnitureKeys[] = {"bed",     "table",  "tableObject", "poster",
                                          "cabinet", "carpet", "lamp"};

// Four decimals: enough to tell the room's places apart, and stable to compare against.
double Rounded(float value) {
    // Widened to double before scaling, so the multiplication adds no float error of its own:
    // 1.23456 becomes 12345.6, rounds to 12346 and is reported as 1.2346.
    return std::round(double(value) * 10000.0) / 10000.0;
}

Json Vector(const glm::vec3& v) {
    return Json::array({Rounded(v.x), Rounded(v.y), Rounded(v.z)});
}

// Every category keeps its key even when its slot is empty, so a reader can tell an empty slot
// from a renamed one. The position is local to the parent, which is why the parent's path is
// reported beside it.
Json Furniture(SettingRoom& room) {
    Json out = Json::object();
    for (int category = 1; category <= 7; ++category) {
        engine::Object* piece = room.FurnitureField(category)->get();
        engine::Object* parent = piece ? piece->parent() : nullptr;
        out[kFurnitureKeys[category - 1]] =
            piece ? Json{{"name", piece->name()},
                         {"position", Vector(piece->transform().localPosition())},
                         {"parent", parent ? Json(parent->Path()) : Json(nullptr)}}
                  : Json(nullptr);
    }
    return out;
}

// Reads material slot 0 only. An unset renderer and a renderer without a material there both give
// null.
Json MaterialName(const engine::Ref<engine::MeshRenderer>& renderer) {
    engine::Material* material = renderer ? renderer->MaterialFor(0) : nullptr;
    return material ? Json(material->name) : Json(nullptr);
}

// An unset entry counts as not shown instead of being skipped, so position i in the output is
// still entry i of the list.
Json Shown(const std::vector<engine::Ref<engine::Object>>& staff) {
    Json out = Json::array();
    for (const auto& item : staff)
        out.push_back(item && item->activeSelf());
    return out;
}

Json Camera(SettingRoom& room) {
    engine::Object* camera = room.cam.get();
    if (!camera) return nullptr;
    auto* lens = camera->GetComponent<engine::Camera>();
    return Json{{"active", camera->activeSelf()},
                {"fieldOfView", lens ? Json(Rounded(lens->fieldOfView)) : Json(nullptr)},
                {"position", Vector(camera->transform().localPosition())},
                {"euler", Vector(camera->transform().localEulerAngles())},
                {"isMove", room.camScript ? Json(room.camScript->isMove) : Json(nullptr)}};
}

// Looked up without the singletons' creation on first use: a dump must not add managers to the scene.
void ReportRoom(const engine::World& world, Json& out) {
    // The room is reached through the game manager, so without a manager there is no room section
    // either.
    GameManager* game = world.FindFirst<GameManager>();
    SettingRoom* room = game ? game->scriptRoom.get() : nullptr;
    if (!room) return;
    out["equip"] = game->Equip();
    out["furniture"] = Furniture(*room);
    out["surfaces"] = Json{{"wallpaper", MaterialName(room->wallpaper)},
                           {"floor", MaterialName(room->floor)},
                           {"ceiling", MaterialName(room->ceiling)}};
    DoctorScript* menuDoctor = game->doctorMainMenu.get();
    out["accessory"] = Json{{"room", Shown(room->doctorStaff)},
                            {"menu", menuDoctor ? Shown(menuDoctor->doctorStaff) : Json(nullptr)}};
    out["camera"] = Camera(*room);
}

// Builds three parallel arrays, one entry per variant: index j means the same variant in "owned",
// "buy" and "equip".
Json Row(const SkinDetail& detail, int category, GameManager& game) {
    Json owned = Json::array();
    Json buy = Json::array();
    Json equip = Json::array();
    for (int j = 0; j < SkinDetail::kVariants; ++j) {
        // The range check comes first and short-circuits, so a row beyond the last category reads
        // as not owned and never indexes past the ownership table.
        owned.push_back(category < GameManager::kCategories && game.Skin()[size_t(category)][size_t(j)]);
        const engine::Button* button = detail.buySkin[size_t(j)].get();
        buy.push_back(
            button ? Json{{"shown", button->object().activeSelf()}, {"interactable", button->interactable()}}
                   : Json(nullptr));
        const engine::Button* equipButton = detail.equipSkin[size_t(j)].get();
        const engine::Text* label = detail.equipText[size_t(j)].get();
        equip.push_back(
            Json{{"label", label ? Json(label->text()) : Json(nullptr)},
                 {"interactable", equipButton ? Json(equipButton->interactable()) : Json(nullptr)}});
    }
    return Json{
        {"name", detail.name}, {"price", detail.price}, {"owned", owned}, {"buy", buy}, {"equip", equip}};
}

void ReportShop(const engine::World& world, Json& out) {
    UIManager* ui = world.FindFirst<UIManager>();
    GameManager* game = world.FindFirst<GameManager>();
    UIShop* shop = ui ? ui->uiShop.get() : nullptr;
    if (!shop || !game) return;
    const engine::Text* money = shop->money.get();
    out["money"] = money ? Json(money->text()) : Json(nullptr);
    engine::Animator* anim = shop->anim.get();
    out["panel"] = anim ? Json(anim->currentState()) : Json(nullptr);
    // Without a carousel these four keys are left out altogether, unlike "money" and "panel",
    // which stay as null.
    if (ScrollSnapping* carousel = shop->scrollSnap.get()) {
        out["page"] = carousel->currentPage;
        out["title"] = carousel->itemText ? Json(carousel->itemText->text()) : Json(nullptr);
        out["next"] = carousel->next && carousel->next->object().activeSelf();
        out["prev"] = carousel->prev && carousel->prev->object().activeSelf();
    }
    out["tempType"] = shop->tempType;
    Json rows = Json::array();
    // The row's index doubles as the category for ownership, counting from 0 here, not from 1 as
    // the furniture does.
    for (size_t i = 0; i < shop->skinDetails.size(); ++i)
        rows.push_back(Row(shop->skinDetails[i], int(i), *game));
    out["rows"] = rows;
}

}  // namespace

// Both callbacks hold the world by reference, so they must not be called once it is gone.
void RoomReport::Install(engine::World& world) {
    auto& report = world.Get<engine::StateReport>();
    report.Add("room", [&world](Json& out) { ReportRoom(world, out); });
    report.Add("shop", [&world](Json& out) { ReportShop(world, out); });
}

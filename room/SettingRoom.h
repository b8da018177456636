#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}
class CameraRotation;

// The doctor's room, decorated with what the player has equipped: seven pieces of furniture loaded by
// path, three surfaces that swap materials and the doctor's hand-held accessory. It owns the room
// camera, which the shop and its carousel fly between fixed viewpoints. The room keeps nothing of its
// own: it reads the owned grid and writes the equipped list of the game manager.
class SettingRoom : public engine::Component {
  public:
    static constexpr int kCategories = 11;
    static constexpr int kVariants = 3;
    static constexpr int kAccessory = 0;
    static constexpr double kMoveSeconds = 0.3;
    static constexpr double kTurnSeconds = 0.4;

    // Where each piece of furniture stands under `parent`, by category (1 to 7).
    struct FurnitureSlot {
        const char* resourceName;
        glm::vec3 localPosition;
    };
    static const FurnitureSlot& Furniture(int category);

    // One camera viewpoint: field of view, local position, Euler angles, and whether it turns the
    // drag-look off while the camera is there.
    struct Viewpoint {
        float fieldOfView;
        glm::vec3 localPosition;
        glm::vec3 eulerAngles;
        bool clearsMove;
    };
    static const Viewpoint& Home();
    // The viewpoint that shows a category (0 to 10).
    static const Viewpoint& Focus(int category);

    // Configured where the room is built.
    engine::Ref<engine::Object> parent;
    engine::Ref<engine::Object> cam;
    engine::Ref<CameraRotation> camScript;
    std::vector<engine::Ref<engine::Object>> doctorStaff;
    engine::Ref<engine::MeshRenderer> ceiling;
    engine::Ref<engine::MeshRenderer> wallpaper;
    engine::Ref<engine::MeshRenderer> floor;
    std::vector<std::shared_ptr<engine::Material>> matCeilling;
    std::vector<std::shared_ptr<engine::Material>> matWallpaper;
    std::vector<std::shared_ptr<engine::Material>> matFloor;

    // The furniture instance now shown per category, or none while it loads.
    engine::Ref<engine::Object> bed;
    engine::Ref<engine::Object> table;
    engine::Ref<engine::Object> tableObject;
    engine::Ref<engine::Object> poster;
    engine::Ref<engine::Object> cabinet;
    engine::Ref<engine::Object> carpet;
    engine::Ref<engine::Object> lamp;

    // Rebuilds the room from the saved equipped list, one category per fixed step.
    engine::Routine OpenRoom();
    // Shows `type` for category `objects` (loading in the background) and saves it as equipped.
    void SetItem(int objects, int type);

    engine::Routine LoadItemDoctor(int selected);
    engine::Routine LoadBed(int selected);
    engine::Routine LoadTable(int selected);
    engine::Routine LoadOTableObject(int selected);
    engine::Routine LoadPoster(int selected);
    engine::Routine LoadCabinet(int selected);
    engine::Routine LoadCarpet(int selected);
    engine::Routine LoadLamp(int selected);
    engine::Routine LoadWallpaper(int selected);
    engine::Routine LoadFloor(int selected);
    engine::Routine LoadCelling(int selected);

    void ViewHome();
    void BuySkins();
    void BuyBed();
    void BuyTable();
    void BuyAccesoris();
    void BuyPoster();
    void BuyCabinet();
    void BuyCarpet();
    void BuyLamp();
    void BuyWallpaper();
    void BuyFloor();
    void BuyCeilling();
    // Lets the player turn the room camera by dragging.
    void CanMove();

    // The instance field of a furniture category (1 to 7), or none for any other category.
    engine::Ref<engine::Object>* FurnitureField(int category);

  private:
    engine::Routine LoadFurniture(int category, int selected);
    engine::Routine LoadSurface(int category, int selected);
    engine::Routine StartLoader(int category, int selected);
    void Deliver(int category, uint64_t ticket, engine::Object* instance);
    bool Current(int category, uint64_t ticket) const { return tickets_[size_t(category)] == ticket; }
    static void SetStaff(const std::vector<engine::Ref<engine::Object>>& staff, size_t index, bool shown);
    void Fly(const Viewpoint& view, bool moveWhenDone);

    // A load is current while no later SetItem of its category has started; a stale one gives way.
    std::array<uint64_t, kCategories> tickets_{};
    uint64_t nextTicket_ = 0;
};

/*
 * Answers lookups in the shared art and applies the environment looks and menu poses. Lookups of
 * icons and name counts go through Prepare, which fills its cache once. ChangingEnvironment
 * derives a look from the virus number, swaps the scenery and recolours through ApplyLook, while
 * ChangeMainMenuScene counts its calls and alternates poses through ApplyPose. Cameras, light or
 * doctor that are missing are skipped.
 */
#include "content/ResourceManager.h"

#include "core/Const.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"
#include "room/DoctorScript.h"

const std::array<ResourceManager::Pose, 2>& ResourceManager::MenuPoses() {
    static const std::array<Pose, 2> poses{{
        {{-5.11f, 2.57f, 10.14f}, {21.066f, -21.746f, 3.34f}, {-6.91f, 0.0f, 13.75f}, {0.0f, 120.166f, 0.0f}},
        {{-5.28f, 0.61f, 10.32f}, {-5.72f, -6.101f, 1.515f}, {-6.05f, 0.0f, 14.33f}, {0.0f, 145.98f, 0.0f}},
    }};
    return poses;
}

// A C++ remainder keeps the sign of the dividend, so -3 % 2 is -1; adding 2 and taking the
// remainder again gives 1.
int ResourceManager::EnvironmentLook(int unlockableDisease) {
    // The virus number is never negative, but a damaged save must not pick a look that does not exist.
    return ((unlockableDisease % 2) + 2) % 2;
}

// Templates are numbered from 1, so look 0 loads "Environment1".
std::string ResourceManager::EnvironmentPath(int look) {
    return std::string(Const::ENVIRONMENT_PATH) + "Environment" + std::to_string(look + 1);
}

void ResourceManager::Start() {
    Prepare();
}

void ResourceManager::Prepare() const {
    // Icons or names added to the lists after the first run are not seen by StatusIcon or the
    // counts.
    if (prepared_) return;
    prepared_ = true;
    // The first icon of a name wins, as the list holds each name once.
    for (const engine::Sprite& sprite : iconSpriteGarage)
        loadedSprites_.emplace(sprite.name, sprite);
    totalCharNameMale_ = int(charNameMale.size());
    totalCharNameFemale_ = int(charNameFemale.size());
}

int ResourceManager::TotalCharNameMale() const {
    Prepare();
    return totalCharNameMale_;
}

int ResourceManager::TotalCharNameFemale() const {
    Prepare();
    return totalCharNameFemale_;
}

std::optional<engine::Sprite> ResourceManager::StatusIcon(Enums::STATUS status) const {
    Prepare();
    auto it = loadedSprites_.find(std::string(Enums::Name(status)));
    if (it == loadedSprites_.end()) return std::nullopt;
    return it->second;
}

void ResourceManager::ChangingEnvironment() {
    if (engine::Object* old = environment.get()) world().Destroy(*old);
    // Cleared before loading, so a missing template leaves the reference empty instead of on the
    // old scenery.
    environment.reset();
    GameManager* game = GameManager::Instance();
    const int look = EnvironmentLook(game ? game->UnlockableDisease() : 0);
    // A missing template leaves no scenery and is not worth a log line; the colours still change.
    if (auto prefab = world().Get<engine::Resources>().LoadTemplate(EnvironmentPath(look)))
        environment = &world().Instantiate(*prefab);
    ApplyLook(look);
}

void ResourceManager::ApplyLook(int look) {
    const auto index = size_t(look);
    // Either colour list may be shorter than the number of looks; the colours it would set then
    // stay as they are.
    if (index < cameraBG.size()) {
        GameManager* game = GameManager::Instance();
        engine::Object* menuCamera = game ? game->mainmenuCamera.get() : nullptr;
        if (engine::Camera* camera = menuCamera ? menuCamera->GetComponent<engine::Camera>() : nullptr)
            camera->backgroundColor = cameraBG[index];
        if (engine::Camera* second = cam.get()) second->backgroundColor = cameraBG[index];
    }
    if (index < directLight.size())
        if (engine::Light* light = dirLight.get()) light->color = directLight[index];
}

void ResourceManager::ChangeMainMenuScene() {
    // Only counts 0, 3, 6 and so on change the pose: the first call applies pose 1, the fourth
    // pose 0 and the seventh pose 1 again.
    if (counter_ % 3 != 0) {
        ++counter_;
        return;
    }
    ApplyPose(currentScene_);
    currentScene_ = currentScene_ + 1 > 1 ? 0 : currentScene_ + 1;
    ++counter_;
}

void ResourceManager::ApplyPose(int pose) {
    GameManager* game = GameManager::Instance();
    if (!game) return;
    const Pose& target = MenuPoses()[size_t(pose)];
    if (engine::Object* camera = game->mainmenuCamera.get()) {
        camera->transform().SetPosition(target.cameraPosition);
        camera->transform().SetRotation(engine::Transform::QuatFromEuler(target.cameraEuler));
    }
    if (DoctorScript* doctor = game->doctorMainMenu.get()) {
        doctor->transform().SetPosition(target.doctorPosition);
        doctor->transform().SetRotation(engine::Transform::QuatFromEuler(target.doctorEuler));
    }
}

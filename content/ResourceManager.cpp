#include "content/ResourceManager.h"

std::optional<engine::Sprite> ResourceManager::StatusIcon(Enums::STATUS status) const {
    auto it = loadedSprites_.find(std::string(Enums::Name(status)));
    if (it == loadedSprites_.end()) return std::nullopt;
    return it->second;
}

void ResourceManager::ChangingEnvironment() {}
void ResourceManager::ChangeMainMenuScene() {}
int ResourceManager::EnvironmentLook(int unlockableDisease) {
    return unlockableDisease % 2;
}
std::string ResourceManager::EnvironmentPath(int look) {
    return "Prefabs/Environment/Environment" + std::to_string(look + 1);
}
const std::array<ResourceManager::Pose, 2>& ResourceManager::MenuPoses() {
    static const std::array<Pose, 2> poses{};
    return poses;
}
void ResourceManager::Start() {}
void ResourceManager::ApplyLook(int) {}
void ResourceManager::ApplyPose(int) {}

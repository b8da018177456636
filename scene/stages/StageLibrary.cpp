#include "scene/stages/StageLibrary.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/KOZ.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/World.h"
#include "scene/stages/StageBuilder.h"
#include "scene/stages/StageLoader.h"

std::string StageLibrary::TemplatePath(int stage, int level) {
    return "Prefabs/Stages/LevelController " + std::to_string(stage) + "-" + std::to_string(level);
}

bool StageLibrary::Register(engine::World& world, std::string_view resourcePath) {
    auto& resources = world.Get<engine::Resources>();
    std::string path(resourcePath);
    auto file = resources.Load<engine::TextAsset>(path);
    if (!file) {
        KOZ::LogError("Stage not loaded: " + path + ": file: cannot be read");
        return false;
    }
    StageLoader::Result result = StageLoader::Parse(file->text(), path);
    if (!result.stage) {
        KOZ::LogError("Stage not loaded: " + result.error);
        return false;
    }
    const StageData& stage = *result.stage;
    resources.RegisterTemplate(TemplatePath(stage.stage, stage.level), StageBuilder::Template(stage));
    return true;
}

int StageLibrary::RegisterAll(engine::World& world) {
    auto& resources = world.Get<engine::Resources>();
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(resources.root() / kFolder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".json")
            names.push_back(entry.path().filename().string());
    }
    if (error) KOZ::LogWarning("No stage folder at " + (resources.root() / kFolder).string());
    std::sort(names.begin(), names.end());
    int registered = 0;
    for (const std::string& name : names)
        registered += Register(world, std::string(kFolder) + "/" + name) ? 1 : 0;
    return registered;
}

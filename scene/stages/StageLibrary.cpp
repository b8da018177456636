/*
 * Reads the JSON files of the stage folder and registers a template for each one that parses. Load
 * does the work for both public entries: it reads the text, has StageLoader parse it, lets
 * StageBuilder build the template and hands that to Resources under a path made from stage and
 * level. RegisterAll then makes a second pass over the shipped levels, using what the first pass
 * registered and tried to fill UnavailableStages. That second pass depends on the loading being
 * finished.
 */
#include "scene/stages/StageLibrary.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "core/Const.h"
#include "core/KOZ.h"
#include "core/UnavailableStages.h"
#include "engine/assets/ResourceReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/World.h"
#include "scene/stages/StageBuilder.h"
#include "scene/stages/StageLoader.h"

namespace {

constexpr int kShippedStage = 1;

// Has to spell the path exactly as RegisterAll joins folder and file name, because the result is
// looked up among the paths already tried.
std::string FileOf(int stage, int level) {
    return std::string(StageLibrary::kFolder) + "/" + std::to_string(stage) + "-" + std::to_string(level) +
           ".json";
}

}  // namespace

std::string StageLibrary::TemplatePath(int stage, int level) {
    return "Prefabs/Stages/LevelController " + std::to_string(stage) + "-" + std::to_string(level);
}

std::optional<std::pair<int, int>> StageLibrary::Load(engine::World& world, std::string_view resourcePath) {
    auto& resources = world.Get<engine::Resources>();
    std::string path(resourcePath);
    auto file = resources.Load<engine::TextAsset>(path);
    if (!file) {
        KOZ::LogError("Stage not loaded: " + path +
                      ": file: " + engine::WhyUnreadable(resources.root() / path));
        return std::nullopt;
    }
    StageLoader::Result result = StageLoader::Parse(file->text(), path);
    if (!result.stage) {
        KOZ::LogError("Stage not loaded: " + result.error);
        return std::nullopt;
    }
    // Stage and level come from the file's name, so "stages/1-4.json" registers
    // "Prefabs/Stages/LevelController 1-4" whatever the JSON holds.
    const StageData& stage = *result.stage;
    const std::string templatePath = TemplatePath(stage.stage, stage.level);
    // The stage flow prepares a stage's song before its template is built (Resources::Prepare).
    std::vector<std::string> music;
    for (const std::string& beat : stage.beats)
        music.push_back(std::string(Const::BGM_PATH) + beat);
    resources.RegisterNeeds(templatePath, std::move(music));
    resources.RegisterTemplate(templatePath, StageBuilder::Template(stage));
    return std::pair{stage.stage, stage.level};
}

bool StageLibrary::Register(engine::World& world, std::string_view resourcePath) {
    return Load(world, resourcePath).has_value();
}

int StageLibrary::RegisterAll(engine::World& world) {
    auto& resources = world.Get<engine::Resources>();
    const std::filesystem::path folder = resources.root() / kFolder;
    std::error_code error;
    std::vector<std::string> names;
    // Whatever the entry is (a directory, a FIFO, a link to nowhere), a stage's name is tried, so the
    // log says what stands at that path rather than the stage going quietly missing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
    if (error) KOZ::LogWarning("No stage folder at " + folder.string());
    // Directory order is unspecified; sorting gives the same log on each run. It sorts as text, so
    // "1-10.json" comes before "1-2.json".
    std::sort(names.begin(), names.end());
    std::set<std::pair<int, int>> registered;
    std::set<std::string> tried;
    int loaded = 0;
    for (const std::string& name : names) {
        const std::string path = std::string(kFolder) + "/" + name;
        tried.insert(path);
        if (auto made = Load(world, path)) {
            registered.insert(*made);
            ++loaded;
        }
    }
    auto& unavailable = world.Get<UnavailableStages>();
    for (int level = 1; level <= Const::TOTAL_STAGE; ++level) {
        if (registered.contains({kShippedStage, level})) continue;
        const std::string file = FileOf(kShippedStage, level);
        // A file that was tried and refused has had its error line from Load, so the warning is
        // kept for levels with no file. Both kinds go into UnavailableStages.
        if (!tried.contains(file)) KOZ::LogWarning("Stage not loaded: " + file + ": file: missing");
        unavailable.Add(level, file);
    }
    return loaded;
}

#include "app/GameSetup.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/AssetDir.h"
#include "engine/assets/Resources.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/ScreenInsets.h"
#include "harness/ReportedScene.h"

bool GameSetup::Prepare(engine::World& world, const RunOptions& options, std::string& error) {
    engine::PosixFileSystem fs;
    // The "=" form, so a folder whose name starts with a dash is still taken for one.
    std::vector<std::string> flag;
    if (!options.dataDir.empty()) flag.push_back("--data-dir=" + options.dataDir);
    auto dataDir =
        engine::DataDir::Create(engine::DataDir::Resolve(flag, engine::DataDir::ProcessEnvironment()), fs);
    if (!dataDir) {
        error = "no usable data folder (use --data-dir DIR)";
        return false;
    }
    engine::Preferences::Install(world, *dataDir);
    world.Emplace<engine::Random>(options.seed ? *options.seed : engine::Random::SeedFromClock());
    world.Get<engine::ScreenInsets>().SetSafeArea(options.safeArea.top, options.safeArea.bottom);
    return true;
}

void GameSetup::Build(engine::World& world, const RunOptions& options) {
    const std::filesystem::path assets = FindAssetDir(options.assets);
    engine::Log::Info("Assets from " + assets.string());
    world.Get<engine::Resources>().SetRoot(assets);
    ReportedScene::Build(world);
}

std::optional<engine::Script> GameSetup::LoadScript(const std::string& source, std::string& error) {
    std::string text;
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            error = "cannot read script \"" + source + "\"";
            return std::nullopt;
        }
        std::ostringstream read;
        read << in.rdbuf();
        text = read.str();
    }
    return engine::Script::Parse(text, error);
}

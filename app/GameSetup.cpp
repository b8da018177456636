/*
 * Turns the run's options into a world that is ready to play. Prepare installs the services that
 * do not depend on a scene, and Build then points the resources at the assets and creates the
 * first scene, so Prepare has to succeed before Build is called. PrepareScripted puts the reading
 * of a driver script in front of Prepare.
 */
#include "app/GameSetup.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetDir.h"
#include "app/KitSampleMode.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/ui/ScreenInsets.h"
#include "harness/ReportedScene.h"
#include "platform/net/CurlTransport.h"
#include "platform/sqlite/SqliteEventStore.h"

engine::DataDir::Resolution GameSetup::DataFolder(const RunOptions& options) {
    // The "=" form, so a folder whose name starts with a dash is still taken for one.
    std::vector<std::string> flag;
    if (!options.dataDir.empty()) flag.push_back("--data-dir=" + options.dataDir);
    return engine::DataDir::Resolve(flag, engine::DataDir::ProcessEnvironment());
}

// The data folder comes first because it is the only step here that can refuse the run: on false,
// nothing has been installed in the world.
bool GameSetup::Prepare(engine::World& world, const RunOptions& options, std::string& error) {
    engine::PosixFileSystem fs;
    auto dataDir = engine::DataDir::Create(DataFolder(options), fs);
    if (!dataDir) {
        error = "no usable data folder (use --data-dir DIR)";
        return false;
    }
    engine::Preferences::Install(world, *dataDir);
    // Without a store on disk the sinks keep the run's events in memory.
    if (std::shared_ptr<engine::EventStore> events = engine::SqliteEventStore::Open(*dataDir))
        world.Get<engine::EventStoreService>().SetStore(std::move(events));
    // Tests whether a seed was given, not its value, so a seed of 0 is used as it stands.
    world.Emplace<engine::Random>(options.seed ? *options.seed : engine::Random::SeedFromClock());
    world.Get<engine::ScreenInsets>().SetSafeArea(options.safeArea.top, options.safeArea.bottom);
    world.Get<engine::HttpClient>().SetTransport(std::make_shared<engine::CurlTransport>(
        engine::CurlTransport::Options{.trustedCaFile = options.trustCa}));
    return true;
}

void GameSetup::Build(engine::World& world, const RunOptions& options) {
    const std::filesystem::path assets = FindAssetDir(options.assets);
    engine::Log::Info("Assets from " + assets.string());
    engine::Resources& resources = world.Get<engine::Resources>();
    resources.SetRoot(assets);
    // A development server in place of the shipped setting, without editing the assets.
    if (!options.crosspromoServer.empty())
        resources.Register<engine::TextAsset>(
            "CrossPromotion",
            std::make_shared<engine::TextAsset>("CrossPromotion",
                                                nlohmann::json{{"server", options.crosspromoServer}}.dump()));
    if (options.kitSample)
        KitSampleMode::Build(world);
    else
        ReportedScene::Build(world);
}

bool GameSetup::PrepareScripted(engine::World& world, const RunOptions& options,
                                std::optional<engine::Script>& script, std::string& error) {
    // No script named is no error: `script` stays empty and the run goes on. LoadScript fills in
    // `error` when it fails.
    if (!options.script.empty() && !(script = LoadScript(options.script, error))) return false;
    return Prepare(world, options, error);
}

std::optional<engine::Script> GameSetup::LoadScript(const std::string& source, std::string& error) {
    std::string text;
    if (source == "-") {
        // Reads until the end of input, so a script typed or piped in starts only once the input
        // is closed.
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

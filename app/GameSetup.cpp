#include "app/GameSetup.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/AssetDir.h"
#include "app/KitSampleMode.h"
#include "engine/assets/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStoreService.h"
#include "harness/ReportedScene.h"
#include "platform/net/CurlTransport.h"
#include "platform/sqlite/SqliteEventStore.h"

std::string GameSetup::Value(const std::vector<std::string>& args, const std::string& flag) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == flag) return args[i + 1];
    return {};
}

std::optional<uint64_t> GameSetup::Seed(const std::vector<std::string>& args) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != "--seed") continue;
        try {
            return std::stoull(args[i + 1]);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool GameSetup::Prepare(engine::World& world, const std::vector<std::string>& args, std::string& error) {
    engine::PosixFileSystem fs;
    auto dataDir =
        engine::DataDir::Create(engine::DataDir::Resolve(args, engine::DataDir::ProcessEnvironment()), fs);
    if (!dataDir) {
        error = "no usable data folder (use --data-dir DIR)";
        return false;
    }
    engine::Preferences::Install(world, *dataDir);
    // Without a store on disk the sinks keep the run's events in memory.
    if (std::shared_ptr<engine::EventStore> events = engine::SqliteEventStore::Open(*dataDir))
        world.Get<engine::EventStoreService>().SetStore(std::move(events));
    std::optional<uint64_t> seed = Seed(args);
    world.Emplace<engine::Random>(seed ? *seed : engine::Random::SeedFromClock());
    world.Get<engine::HttpClient>().SetTransport(std::make_shared<engine::CurlTransport>(
        engine::CurlTransport::Options{.trustedCaFile = Value(args, "--trust-ca")}));
    return true;
}

void GameSetup::Build(engine::World& world, const std::vector<std::string>& args) {
    world.Get<engine::Resources>().SetRoot(FindAssetDir(args));
    if (KitSampleMode::Chosen(args))
        KitSampleMode::Build(world);
    else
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

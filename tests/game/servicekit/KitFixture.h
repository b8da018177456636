#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/runtime/World.h"
#include "servicekit/core/Bootstrap.h"
#include "servicekit/core/Development.h"

// A world in which a test builds the kit's container over a module of its choosing, with the
// configuration assets it registers in memory.
class KitFixture : public ::testing::Test {
  protected:
    KitFixture() {
        vornex::Development::SetActiveLog(true);
        NewWorld();
    }

    // A fresh world in place of the old one, which goes first: a world is current from its creation
    // until its end.
    void Rebuild() {
        world.reset();
        NewWorld();
    }

    // Nothing but what a test registers: the game's own assets folder, found from wherever the
    // tests are run, must not answer for a configuration a test means to be missing.
    void NewWorld() {
        world = std::make_unique<engine::World>();
        world->Get<engine::Resources>().SetRoot(std::filesystem::path(__FILE__).parent_path() / "no-assets");
    }

    engine::Application& application() { return world->Get<engine::Application>(); }

    void Asset(const std::string& path, const std::string& text) {
        world->Get<engine::Resources>().Register<engine::TextAsset>(
            path, std::make_shared<const engine::TextAsset>(path, text));
    }
    void OnOffList(const std::string& text) { Asset("ServiceConfigurations", text); }

    vornex::Bootstrap& Container(const vornex::ServiceModule& module, const std::string& name = "Bootstrap") {
        return world->CreateObject(name).AddComponent<vornex::Bootstrap>(module);
    }
    vornex::Bootstrap& GameContainer() {
        return world->CreateObject("Bootstrap").AddComponent<vornex::Bootstrap>();
    }

    // The classes of the container's services, in its list's order.
    static std::vector<std::string> Classes(const vornex::Bootstrap& container) {
        std::vector<std::string> out;
        for (const vornex::ServiceHandle& handle : container.services())
            out.push_back(handle.type() ? DemangledTypeName(*handle.type()) : "(gone)");
        return out;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world->Step(1.0 / 60.0);
    }

    std::unique_ptr<engine::World> world;
};

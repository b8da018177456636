#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/FaultyFileSystem.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/World.h"

// A fresh data folder per test, removed afterwards.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("checkpoint-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A world with its preference store in a temporary folder; Reboot() starts a new world on the same
// folder, as a second run of the game would. The store writes through `fileSystem`, which does
// nothing but pass the calls on until a test asks it to fail or cut the power.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture() { Boot(); }

    void Boot() {
        world.reset();
        fileSystem = std::make_unique<engine::FaultyFileSystem>(disk);
        world = std::make_unique<engine::World>();
        engine::Preferences::Install(*world, *fileSystem, data.path());
    }
    void Reboot() { Boot(); }
    engine::PrefStore& prefs() { return engine::Preferences::Of(*world); }
    void Frames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            world->Step(delta);
    }

    TempDir data;
    engine::PosixFileSystem disk;
    std::unique_ptr<engine::FaultyFileSystem> fileSystem;
    std::unique_ptr<engine::World> world;
};

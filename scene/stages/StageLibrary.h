#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class World;
}

// The stages the game ships: every "<stage>-<level>.json" in the assets' stages folder, read through
// the resource loader and registered as the template "Prefabs/Stages/LevelController <stage>-<level>".
// A file that does not pass is named in an error line together with the field at fault and left out;
// the other stages load as usual. Every stage of the game that did not register is put down in the
// world's UnavailableStages with its file, so it is never started.
class StageLibrary {
  public:
    static constexpr const char* kFolder = "stages";

    StageLibrary() = delete;

    // Returns how many stages were registered.
    static int RegisterAll(engine::World& world);
    // One file by resource path, e.g. "stages/1-4.json".
    static bool Register(engine::World& world, std::string_view resourcePath);
    static std::string TemplatePath(int stage, int level);

  private:
    // The stage and level registered, or none when the file was refused.
    static std::optional<std::pair<int, int>> Load(engine::World& world, std::string_view resourcePath);
};

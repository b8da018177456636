#pragma once

#include <string>
#include <string_view>

namespace engine {
class World;
}

// The stages the game ships: every "<stage>-<level>.json" in the assets' stages folder, read through
// the resource loader and registered as the template "Prefabs/Stages/LevelController <stage>-<level>".
// A file that does not pass is named in an error line together with the field at fault and left out;
// the other stages load as usual.
class StageLibrary {
  public:
    static constexpr const char* kFolder = "stages";

    StageLibrary() = delete;

    // Returns how many stages were registered.
    static int RegisterAll(engine::World& world);
    // One file by resource path, e.g. "stages/1-4.json".
    static bool Register(engine::World& world, std::string_view resourcePath);
    static std::string TemplatePath(int stage, int level);
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/Script.h"

namespace engine {
class World;
}

// What every way of running the game shares, whatever shows it: the saved preferences and the event
// store in the data folder (`--data-dir DIR` or the usual places), random numbers from a seed (`--seed N`,
// else the clock), the network (`--trust-ca FILE`: the development server's certificate, trusted in
// place of the system's authorities), the assets folder, then the game's first scene.
class GameSetup {
  public:
    GameSetup() = delete;

    // The world ready for its scene; false, with the reason, when no data folder can be had.
    static bool Prepare(engine::World& world, const std::vector<std::string>& args, std::string& error);
    // Points the resources at the assets folder and builds the first scene (the kit's sample scene
    // with `--kit-sample`).
    static void Build(engine::World& world, const std::vector<std::string>& args);

    // The word after `flag`, or empty when it is not there.
    static std::string Value(const std::vector<std::string>& args, const std::string& flag);
    // `--seed N`, or none when absent or unreadable.
    static std::optional<uint64_t> Seed(const std::vector<std::string>& args);
    // A driver script from a file, or from standard input for "-"; none, with the reason, when it cannot
    // be read or does not parse.
    static std::optional<engine::Script> LoadScript(const std::string& source, std::string& error);
};

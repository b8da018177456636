#pragma once

#include <optional>
#include <string>

#include "app/RunOptions.h"
#include "engine/platform/DataDir.h"
#include "platform/headless/Script.h"

namespace engine {
class World;
}

// What every way of running the game shares, whatever shows it: the saved preferences and the event
// store in the data folder (`--data-dir DIR` or the usual places), random numbers from a seed (`--seed N`,
// else the clock), the network (`--trust-ca FILE`: the development server's certificate, trusted in
// place of the system's authorities), the safe-area strips, the assets folder, then the first scene.
class GameSetup {
  public:
    GameSetup() = delete;

    // The world ready for its scene; false, with the reason, when no data folder can be had.
    // Where the save lives: `--data-dir`, else the usual places.
    static engine::DataDir::Resolution DataFolder(const RunOptions& options);
    static bool Prepare(engine::World& world, const RunOptions& options, std::string& error);
    // The same for a run that a driver script may steer: the script (`--script`, if any) is read first,
    // so a bad one is refused before the data folder is touched.
    static bool PrepareScripted(engine::World& world, const RunOptions& options,
                                std::optional<engine::Script>& script, std::string& error);
    // Points the resources at the assets folder (`--crosspromo-server URL` standing in for the
    // cross-promotion setting there) and builds the first scene (the kit's sample scene with
    // `--kit-sample`).
    static void Build(engine::World& world, const RunOptions& options);

  private:
    // A driver script from a file, or from standard input for "-"; none, with the reason, when it cannot
    // be read or does not parse.
    static std::optional<engine::Script> LoadScript(const std::string& source, std::string& error);
};

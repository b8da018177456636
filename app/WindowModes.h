#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/DemoPictures.h"
#include "app/RunOptions.h"

namespace engine {
class HeadlessClock;
class World;
}  // namespace engine

// The run modes that need the desktop backend, as the window module (app/window/) hands them to the
// executable. Both halves come out of the same build; `version` catches a module left over from
// another one.
struct WindowModes {
    const char* version = nullptr;
    // Answers nothing when no display or GL context can be had, so the caller can fall back.
    std::optional<int> (*windowedGame)(const RunOptions&) = nullptr;
    int (*screenshot)(const RunOptions&) = nullptr;
    int (*frameTimes)(const RunOptions&) = nullptr;
    int (*soundCheck)(const RunOptions&) = nullptr;
    // The demo's offscreen camera on `world`, or null with `error` saying why there is none.
    std::unique_ptr<DemoPictures> (*demoPictures)(engine::World& world, engine::HeadlessClock& clock,
                                                  std::string& error) = nullptr;
};

// What the module exports, by this name, for dlsym.
extern "C" const WindowModes* CheckpointWindowModes();

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "harness/bots/AutoPlayer.h"

// How the game runs, as the command line (CommandLine.h) asked for it: one mode and its options,
// already checked, so a run mode never reads the raw arguments.
enum class RunMode { Window, Headless, Autoplay, Balance, Screenshot, FrameTimes, SoundCheck, Demo, Events };

struct WindowSize {
    int width = 540;
    int height = 960;
};

// Strips a notch or a gesture bar would hold on a phone, in units of the 1080-wide canvas.
struct SafeArea {
    float top = 0;
    float bottom = 0;
};

struct RunOptions {
    RunMode mode = RunMode::Window;

    // Every mode: where the save lives (empty: the usual places), the seed (none: the clock), and
    // the assets folder (empty: found beside the executable, see AssetDir.h).
    std::string dataDir;
    std::optional<uint64_t> seed;
    std::string assets;
    // A certificate file trusted in place of the system's authorities, for the development server.
    std::string trustCa;
    // The cross-promotion server's base address in place of the asset's (empty: the asset's).
    std::string crosspromoServer;

    // Window, headless and screenshot: the publisher kit's sample panel in place of the game.
    bool kitSample = false;

    // Headless and screenshot: a driver script ("-" for standard input) and a frame count.
    std::string script;
    std::optional<long> frames;

    // Window, screenshot and frame times.
    std::optional<WindowSize> size;
    SafeArea safeArea;
    bool fullscreen = false;
    bool vsync = true;
    // The window: print "first-frame" and "menu" as they happen and quit at the menu (the start-up bench).
    bool startupReport = false;
    std::string screenshot;
    std::string botUntil;

    // Autoplay and balance.
    AutoplayOptions autoplay;
};

#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/sdl/SdlApp.h"

// The real desktop backend's window under SDL's offscreen driver, without sound or vsync: what the GL
// tests draw into. None, with `error` saying why, where the driver cannot open one.
inline std::unique_ptr<engine::SdlApp> OpenOffscreenApp(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::SdlApp::Options options;
    options.vsync = false;
    options.audio = false;
    auto app = std::make_unique<engine::SdlApp>(options);
    if (!app->Open(error)) return nullptr;
    return app;
}

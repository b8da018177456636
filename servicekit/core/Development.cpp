/*
 * Sends each line to the engine log for its level, once a single atomic load has shown that
 * logging is on.
 */
#include "servicekit/core/Development.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace vornex {

namespace {

bool DevelopmentBuild() {
    // The running application answers when there is a world; otherwise NDEBUG decides.
    if (engine::World* world = engine::World::CurrentOrNull())
        return world->Get<engine::Application>().isDevelopmentBuild();
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace

void Development::SetActiveLog(bool isActive) {
    // SetActiveLog(false) stores false in a release build but true in a development one. The build
    // is checked here, so Log itself needs no world.
    activeLog_.store(isActive || DevelopmentBuild());
}

void Development::Log(std::string_view text, LogType type) {
    if (!activeLog_.load()) return;
    switch (type) {
        case LogType::Error:
        case LogType::Exception:
            engine::Log::Error(text);
            break;
        case LogType::Warning:
            engine::Log::Warning(text);
            break;
        case LogType::Log:
            engine::Log::Info(text);
            break;
        case LogType::Assert:
            break;
    }
}

}  // namespace vornex

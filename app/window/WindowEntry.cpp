// The window module's one entry: the run modes that need the desktop backend, for the executable that
// opened it (app/WindowModule).
#include <memory>
#include <string>

#include "app/WindowModes.h"
#include "app/window/DesktopGame.h"
#include "app/window/DesktopSoundCheck.h"
#include "app/window/OffscreenPictures.h"

namespace {

std::unique_ptr<DemoPictures> DemoPicturesOn(engine::World& world, engine::HeadlessClock& clock,
                                             std::string& error) {
    auto pictures = std::make_unique<OffscreenPictures>(world, clock);
    if (!pictures->Open(error)) return nullptr;
    return pictures;
}

}  // namespace

extern "C" const WindowModes* CheckpointWindowModes() {
    static const WindowModes modes{CHECKPOINT_VERSION, RunWindowedGame, RunScreenshot,
                                   RunFrameTimes,      RunSoundCheck,   DemoPicturesOn};
    return &modes;
}

/*
 * Takes single pictures offscreen by drawing one frame of the virtual clock for each. Open has to
 * succeed before Shoot: it attaches the app with drawing off, and the destructor detaches only an
 * app that was attached.
 */
#include "app/window/OffscreenPictures.h"

#include "platform/headless/HeadlessClock.h"

namespace {

engine::SdlApp::Options Offscreen() {
    engine::SdlApp::Options options;
    options.screenshot = "frame.png";  // never written: any path selects the offscreen driver
    options.audio = false;
    return options;
}

}  // namespace

OffscreenPictures::OffscreenPictures(engine::World& world, engine::HeadlessClock& clock)
    : world_(world), clock_(clock), app_(Offscreen()) {}

OffscreenPictures::~OffscreenPictures() {
    if (attached_) app_.Detach();
}

bool OffscreenPictures::Open(std::string& error) {
    if (!app_.Open(error)) return false;
    app_.Attach(world_);
    app_.SetDrawing(false);
    attached_ = true;
    return true;
}

bool OffscreenPictures::Shoot(const std::filesystem::path& file) {
    app_.SetDrawing(true);
    // Each picture moves the game on by one frame, so shooting is not free of effect on play.
    clock_.Tick();
    app_.SetDrawing(false);
    return app_.WriteScreenshot(file);
}

#pragma once

#include <ostream>

#include "engine/runtime/FrameHook.h"

namespace engine {
class World;
}

// Start-up as seen from outside the process: prints "first-frame" once the first frame has been
// presented (the window says when) and "menu" on the first frame the menu takes touches, then asks the
// program to quit. A
// benchmark that starts the game times the lines as they arrive on the pipe, so the clock that judges
// start-up is its own, from before the exec.
class StartupReport : public engine::FrameHook {
  public:
    StartupReport(engine::World& world, std::ostream& out);

    void OnPhase(engine::FramePhase phase) override;
    // The window has put its first picture on the screen.
    void FramePresented();

    // MENU has applied, its screen shows and the input blocker is down.
    static bool MenuOpen();

  private:
    engine::World& world_;
    std::ostream& out_;
    bool framePresented_ = false;
    bool menuReported_ = false;
};

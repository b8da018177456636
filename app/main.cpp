// The checkpoint executable: picks a backend and runs the game until it quits.
//   checkpoint                      the game in a window (a short demo without one, see NoDisplayDemo.h)
//   checkpoint --screenshot F.png   one frame of the game, offscreen, after an optional script
//   checkpoint --frame-times        how long the frames of a stage take to draw, offscreen
//   checkpoint --sound-check        how loud a stage gets through the desktop mixer, see DesktopSoundCheck.h
//   checkpoint --headless ...       no window at all; see HeadlessGame.h
//   checkpoint --demo               the demo a machine without a display gets
//   checkpoint --events             the events the sinks have kept; see EventsListing.h
//   checkpoint --kit-sample         the publisher kit's sample panel instead of the game (see
//   KitSampleMode.h)
// The window and screenshot options are in DesktopGame.h.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "app/EventsListing.h"
#include "app/HeadlessGame.h"
#include "app/KitSampleMode.h"
#include "app/NoDisplayDemo.h"
#ifdef CHECKPOINT_HAS_SDL
#include "app/DesktopGame.h"
#include "app/DesktopSoundCheck.h"
#endif

namespace {

bool Has(const std::vector<std::string>& args, const char* flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (Has(args, "--headless")) return RunHeadlessGame(argc, argv);
    if (Has(args, "--demo")) return RunNoDisplayDemo(args);
    if (Has(args, "--events")) return RunEventsListing(args);
#ifdef CHECKPOINT_HAS_SDL
    if (Has(args, "--screenshot")) return RunScreenshot(args);
    if (Has(args, "--frame-times")) return RunFrameTimes(args);
    if (Has(args, "--sound-check")) return RunSoundCheck(args);
    if (std::optional<int> code = RunWindowedGame(args)) return *code;
#else
    if (Has(args, "--screenshot") || Has(args, "--frame-times")) {
        std::cerr << "checkpoint: no offscreen picture: built without the desktop backend\n";
        return 1;
    }
    if (Has(args, "--sound-check")) {
        std::cerr << "checkpoint: no mixer: built without the desktop backend\n";
        return 1;
    }
#endif
    if (KitSampleMode::Chosen(args)) return KitSampleMode::NoWindow();
    return RunNoDisplayDemo(args);
}

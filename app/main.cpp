// The checkpoint executable: reads the command line (CommandLine.h lists every mode and option), then
// runs the mode it asks for until the game quits.
#include <iostream>

#include "app/Autoplay.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/EventsListing.h"
#include "app/HeadlessGame.h"
#include "app/KitSampleMode.h"
#include "app/NoDisplayDemo.h"
#ifdef CHECKPOINT_HAS_SDL
#include "app/DesktopGame.h"
#include "app/DesktopSoundCheck.h"
#endif

namespace {

int RunPictures(const RunOptions& options) {
#ifdef CHECKPOINT_HAS_SDL
    return options.mode == RunMode::Screenshot ? RunScreenshot(options) : RunFrameTimes(options);
#else
    (void)options;
    std::cerr << "checkpoint: no offscreen picture: built without the desktop backend\n";
    return 1;
#endif
}

int RunSound(const RunOptions& options) {
#ifdef CHECKPOINT_HAS_SDL
    return RunSoundCheck(options);
#else
    (void)options;
    std::cerr << "checkpoint: no mixer: built without the desktop backend\n";
    return 1;
#endif
}

int RunWindow(const RunOptions& options) {
#ifdef CHECKPOINT_HAS_SDL
    if (std::optional<int> code = RunWindowedGame(options)) return *code;
#endif
    // The demo plays the game; someone who asked for the sample panel is better told why there is none.
    if (options.kitSample) return KitSampleMode::NoWindow();
    return RunNoDisplayDemo(options);
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine::Parsed parsed = CommandLine::Parse(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    const RunOptions& options = *parsed.options;
    switch (options.mode) {
        case RunMode::Headless:
            return RunHeadlessGame(options);
        case RunMode::Autoplay:
            return Autoplay::Main(options);
        case RunMode::Balance:
            return BalanceReport::Main(options);
        case RunMode::Screenshot:
        case RunMode::FrameTimes:
            return RunPictures(options);
        case RunMode::SoundCheck:
            return RunSound(options);
        case RunMode::Demo:
            return RunNoDisplayDemo(options);
        case RunMode::Events:
            return RunEventsListing(options);
        case RunMode::Window:
            break;
    }
    return RunWindow(options);
}

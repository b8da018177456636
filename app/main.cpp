// The checkpoint executable: reads the command line (CommandLine.h lists every mode and option), then
// runs the mode it asks for until the game quits.
#include <iostream>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/EventsListing.h"
#include "app/HeadlessGame.h"
#include "app/KitSampleMode.h"
#include "app/NoDisplayDemo.h"
#include "app/WindowModule.h"

namespace {

// Serves both Screenshot and FrameTimes; a mode other than Screenshot would time frames. There is
// no fallback to the demo here, so a missing module ends the run with 1.
int RunPictures(const RunOptions& options) {
    std::string error;
    const WindowModes* window = WindowModule::Modes(error);
    if (!window) {
        std::cerr << "checkpoint: no offscreen picture: " << error << "\n";
        return 1;
    }
    return options.mode == RunMode::Screenshot ? window->screenshot(options) : window->frameTimes(options);
}

int RunSound(const RunOptions& options) {
    std::string error;
    const WindowModes* window = WindowModule::Modes(error);
    if (!window) {
        std::cerr << "checkpoint: no mixer: " << error << "\n";
        return 1;
    }
    return window->soundCheck(options);
}

// A window that ran gives its own code, and a module that was built but cannot be used ends the
// run with 1. No display, or a build without the module, goes on to the fallbacks below.
int RunWindow(const RunOptions& options) {
    std::string error;
    if (const WindowModes* window = WindowModule::Modes(error)) {
        // An empty answer means no window could be had. A game that failed to prepare has a code
        // of its own (2) and does not fall back to the demo.
        if (std::optional<int> code = window->windowedGame(options)) return *code;
    } else if (WindowModule::Built()) {
        std::cerr << "checkpoint: no window: " << error << "\n";
        return 1;
    }
    // The demo plays the game; someone who asked for the sample panel is better told why there is none.
    if (options.kitSample) return KitSampleMode::NoWindow();
    return RunNoDisplayDemo(options);
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine::Parsed parsed = CommandLine::Parse(argc, argv, std::cout, std::cerr);
    // Without options there is no mode to run, and the parser has already chosen the exit code.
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
        // Leaves the switch for the return below, which also gives main a result for a value
        // outside the listed modes.
        case RunMode::Window:
            break;
    }
    return RunWindow(options);
}

// Start-up: the wall time from process start to the first frame on which MENU has applied and the
// input blocker is down, headless on the real clock, beside the least the game's own loading allows.
// Each measured run is a fresh process on a fresh data folder (a first launch), timed from just
// before it is spawned until it reports the menu on its output.
//
// The least allowed: every load delivers one fixed step after a request that completes at once, so
// the preload takes one fixed step per sequential wait, and the menu then opens after its 0.4 s
// delay. The waits are counted by running the preload itself on the virtual clock, each frame held
// until the disk has answered, so a file read costs the count at most the steps it was in flight,
// which are left out.
//
// The same start-up in the window: the real executable under SDL's offscreen driver (`checkpoint
// --startup-report`), timed from its spawn to its "first-frame" and "menu" lines. Beside each of its
// runs the trivial SDL + GLES program (bench/reference) is timed to its first presented frame, so the
// game's first frame is judged against what a picture costs on this machine in this very run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/PreloadWatch.h"
#include "bench/support/Samples.h"
#include "bench/support/ScratchDir.h"
#include "engine/assets/Resources.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr const char* kChildFlag = "--startup-child";
// The delay the preload's last step asks of the menu before it applies.
constexpr double kMenuDelay = 0.4;
constexpr int kRuns = 7;
constexpr long kMaxFrames = 60 * 120;

const SteadyClock::time_point kMainEntered = SteadyClock::now();

double SecondsSinceMain() {
    return std::chrono::duration<double>(SteadyClock::now() - kMainEntered).count();
}

// Reports "menu <seconds since main> <seconds of them before the first frame> <frames>".
int RunChild(const std::string& dataDir) {
    BenchGame game(dataDir, engine::HeadlessClock::Mode::Real);
    const double built = SecondsSinceMain();
    long frames = game.RunUntilMenu();
    std::cout << "menu " << SecondsSinceMain() << " " << built << " " << frames << std::endl;
    return frames < 0 ? 1 : 0;
}

struct PreloadCount {
    uint64_t waits = 0;
    uint64_t stepsLoading = 0;
    double fixedStep = 0.02;
};

PreloadCount CountPreloadWaits() {
    ScratchDir data("count");
    BenchGame game(data.path(), engine::HeadlessClock::Mode::Virtual);
    engine::World& world = game.world();
    PreloadWatch& watch = world.Emplace<PreloadWatch>(world);
    auto& resources = world.Get<engine::Resources>();
    for (long frame = 0; frame < kMaxFrames && !game.MenuOpen(); ++frame) {
        resources.WaitForReads();
        game.clock().Tick();
    }
    return {watch.sequentialWaits().value_or(0), watch.stepsWithLoadInFlight(), world.time().fixedDeltaTime};
}

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

double DesignMinimum(const PreloadCount& count) {
    return double(count.waits) * count.fixedStep + kMenuDelay;
}

// Seconds from spawn to the reference program's first presented frame.
std::optional<double> ReferenceFirstFrame() {
    const auto spawned = SteadyClock::now();
    ChildProcess child(ChildProcess::BuiltProgram("bench/GlesReference"), {});
    std::optional<std::string> line = child.ReadLine();
    const double seconds = SecondsSince(spawned);
    while (child.ReadLine()) {
    }
    if (line != "first-frame" || child.Wait() != 0) return std::nullopt;
    return seconds;
}

struct WindowLaunch {
    double firstFrame = 0;
    double menu = 0;
};

// Seconds from spawn to the game's first presented frame and to its menu taking touches.
std::optional<WindowLaunch> LaunchWindowed() {
    ScratchDir data("window");
    WindowLaunch launch;
    const auto spawned = SteadyClock::now();
    ChildProcess child(ChildProcess::BuiltProgram("checkpoint"),
                       {"--startup-report", "--no-vsync", "--data-dir", data.path().string(), "--seed", "7"});
    bool framed = false, menu = false;
    while (std::optional<std::string> line = child.ReadLine()) {
        if (*line == "first-frame" && !framed) {
            launch.firstFrame = SecondsSince(spawned);
            framed = true;
        } else if (line->starts_with("menu ") && !menu) {
            launch.menu = SecondsSince(spawned);
            menu = true;
        }
    }
    if (child.Wait() != 0 || !framed || !menu) return std::nullopt;
    return launch;
}

void BM_StartUpToMenu(benchmark::State& state) {
    const PreloadCount count = CountPreloadWaits();
    if (count.waits == 0) {
        state.SkipWithError("the preload never asked for the menu");
        return;
    }
    const double minimum = DesignMinimum(count);
    const std::string self = ChildProcess::SelfPath();
    std::vector<double> walls, inProcess, building;
    for (auto _ : state) {
        ScratchDir data("startup");
        auto spawned = SteadyClock::now();
        ChildProcess child(self, {kChildFlag, data.path().string()});
        std::optional<std::string> line = child.ReadLine();
        auto ready = SteadyClock::now();
        std::istringstream report(line.value_or(""));
        std::string word;
        double childSeconds = 0, beforeFirstFrame = 0;
        report >> word >> childSeconds >> beforeFirstFrame;
        if (word != "menu" || child.Wait() != 0) {
            state.SkipWithError("the game did not reach the menu");
            return;
        }
        double wall = std::chrono::duration<double>(ready - spawned).count();
        state.SetIterationTime(wall);
        walls.push_back(wall);
        inProcess.push_back(childSeconds);
        building.push_back(beforeFirstFrame);
    }
    const double wall = Samples::Median(walls);
    state.counters["wall_s"] = wall;
    state.counters["wall_min_s"] = Samples::Min(walls);
    state.counters["in_process_s"] = Samples::Median(inProcess);
    state.counters["before_first_frame_s"] = Samples::Median(building);
    state.counters["preload_waits"] = double(count.waits);
    state.counters["minimum_s"] = minimum;
    state.counters["ratio"] = wall / minimum;
    state.counters["ratio_min"] = Samples::Min(walls) / minimum;
    state.counters["steps_loading"] = double(count.stepsLoading);
}

void BM_WindowStartUp(benchmark::State& state) {
    ChildProcess::DrawOffscreen();
    const PreloadCount count = CountPreloadWaits();
    if (count.waits == 0) {
        state.SkipWithError("the preload never asked for the menu");
        return;
    }
    const double minimum = DesignMinimum(count);
    std::vector<double> menus, frames, references;
    for (auto _ : state) {
        std::optional<double> reference = ReferenceFirstFrame();
        if (!reference) {
            state.SkipWithError("the SDL + GLES reference program drew no frame (no GL?)");
            return;
        }
        std::optional<WindowLaunch> launch = LaunchWindowed();
        if (!launch) {
            state.SkipWithError("the game in the window did not reach the menu (no GL?)");
            return;
        }
        state.SetIterationTime(launch->menu);
        references.push_back(*reference);
        frames.push_back(launch->firstFrame);
        menus.push_back(launch->menu);
    }
    state.counters["minimum_s"] = minimum;
    state.counters["menu_s"] = Samples::Median(menus);
    state.counters["menu_min_s"] = Samples::Min(menus);
    state.counters["ratio"] = Samples::Median(menus) / minimum;
    state.counters["ratio_min"] = Samples::Min(menus) / minimum;
    state.counters["first_frame_s"] = Samples::Median(frames);
    state.counters["first_frame_min_s"] = Samples::Min(frames);
    state.counters["reference_s"] = Samples::Median(references);
    state.counters["reference_min_s"] = Samples::Min(references);
    state.counters["first_frame_ratio"] = Samples::Median(frames) / Samples::Median(references);
    state.counters["first_frame_ratio_min"] = Samples::Min(frames) / Samples::Min(references);
}

}  // namespace

BENCHMARK(BM_StartUpToMenu)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowStartUp)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kChildFlag) return RunChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

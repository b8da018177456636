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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/PreloadWatch.h"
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

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

void BM_StartUpToMenu(benchmark::State& state) {
    const PreloadCount count = CountPreloadWaits();
    if (count.waits == 0) {
        state.SkipWithError("the preload never asked for the menu");
        return;
    }
    const double minimum = double(count.waits) * count.fixedStep + kMenuDelay;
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
    const double wall = Median(walls);
    state.counters["wall_s"] = wall;
    state.counters["in_process_s"] = Median(inProcess);
    state.counters["before_first_frame_s"] = Median(building);
    state.counters["preload_waits"] = double(count.waits);
    state.counters["minimum_s"] = minimum;
    state.counters["ratio"] = wall / minimum;
    state.counters["steps_loading"] = double(count.stepsLoading);
}

}  // namespace

BENCHMARK(BM_StartUpToMenu)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kChildFlag) return RunChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

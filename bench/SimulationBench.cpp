// How fast the game simulates: the game's own bot at full accuracy plays every stage once, from a
// first launch's menu, headless on the virtual clock with frames back to back as fast as the machine
// allows (what `checkpoint --headless --autoplay` does). Reported as stages per real second and
// simulated seconds per real second; the stars show the play was perfect (three on every stage).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ScratchDir.h"
#include "bench/support/StagePlayer.h"

namespace {

void BM_PerfectBotAllStages(benchmark::State& state) {
    for (auto _ : state) {
        ScratchDir data("simulation");
        BenchGame game(data.path(), engine::HeadlessClock::Mode::Virtual);
        if (game.RunUntilMenu() < 0) {
            state.SkipWithError("the game did not reach the menu");
            return;
        }
        StagePlayer player(game);
        const int stages = player.StageCount();
        std::vector<StageRun> runs;
        std::string error;
        const double simulatedBefore = game.world().time().unscaledTime;
        const auto start = std::chrono::steady_clock::now();
        const bool played = player.PlayFromMenu(stages, runs, error);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double simulated = game.world().time().unscaledTime - simulatedBefore;
        if (!played || int(runs.size()) != stages) {
            state.SkipWithError(("the bot stopped: " + error).c_str());
            return;
        }
        int stars = 0;
        for (const StageRun& run : runs)
            stars += run.stars;
        state.SetIterationTime(real);
        state.counters["stages"] = stages;
        state.counters["stages_per_s"] = double(stages) / real;
        state.counters["sim_s"] = simulated;
        state.counters["sim_per_real"] = simulated / real;
        state.counters["stars"] = stars;
    }
}

}  // namespace

BENCHMARK(BM_PerfectBotAllStages)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

// Memory: the peak resident size of a headless game once start-up has reached the menu, and again
// after the game's own bot at full accuracy has played every stage ten times over in the same
// process (each round after the first goes home and starts the stages over from the first). Screens are built
// once and stages are torn down after play, so the second peak should be the first plus what a stage needs,
// with nothing more from round to round. Each measurement is a fresh process, so peaks never mix.
//
// The headless driver keeps a record of the sounds, vibrations and log lines since its last dump; the
// first run leaves that out to measure the game alone, the second keeps it, as a script that dumps
// once a round does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ChildProcess.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/ScratchDir.h"
#include "bench/support/StagePlayer.h"

namespace {

constexpr const char* kChildFlag = "--memory-child";
constexpr int kRounds = 10;

// Prints "memory <stages> <peak after start-up> <peak after play> <resident after each round>...",
// or "failed <what>".
int RunChild(bool recording) {
    ScratchDir data("memory");
    BenchGame game(data.path(), engine::HeadlessClock::Mode::Virtual);
    if (!recording) game.StopRecording();
    if (game.RunUntilMenu() < 0) {
        std::cout << "failed the game did not reach the menu" << std::endl;
        return 1;
    }
    const uint64_t afterStartUp = ProcessMemory::PeakResidentBytes();
    StagePlayer player(game);
    const int stages = player.StageCount();
    std::vector<uint64_t> rounds;
    for (int round = 1; round <= kRounds; ++round) {
        std::vector<StageRun> runs;
        std::string error;
        const bool played =
            round == 1 ? player.PlayFromMenu(stages, runs, error) : player.PlayAgain(stages, runs, error);
        if (!played || int(runs.size()) != stages) {
            std::cout << "failed round " << round << ": " << error << std::endl;
            return 1;
        }
        if (recording)
            game.Dump();
        else
            game.ForgetLogLines();
        rounds.push_back(ProcessMemory::ResidentBytes());
    }
    // The kernel updates the high-water mark lazily, so it can trail a reading taken just before.
    const uint64_t afterPlay =
        std::max(ProcessMemory::PeakResidentBytes(), *std::max_element(rounds.begin(), rounds.end()));
    std::cout << "memory " << stages << " " << afterStartUp << " " << afterPlay;
    for (uint64_t resident : rounds)
        std::cout << " " << resident;
    std::cout << std::endl;
    return 0;
}

void BM_MemoryOverTenRounds(benchmark::State& state) {
    const std::string recording = std::to_string(state.range(0));
    for (auto _ : state) {
        ChildProcess child(ChildProcess::SelfPath(), {kChildFlag, recording});
        std::istringstream report(child.ReadLine().value_or("failed no report"));
        child.Wait();
        std::string word;
        report >> word;
        if (word != "memory") {
            state.SkipWithError(report.str().c_str());
            return;
        }
        double stages = 0, afterStartUp = 0, afterPlay = 0;
        report >> stages >> afterStartUp >> afterPlay;
        state.counters["stages"] = stages;
        state.counters["peak_after_startup"] = afterStartUp;
        state.counters["peak_after_play"] = afterPlay;
        double resident = 0;
        for (int round = 1; round <= kRounds && report >> resident; ++round)
            state.counters["rss_round_" + std::to_string(round)] = resident;
    }
}

}  // namespace

BENCHMARK(BM_MemoryOverTenRounds)
    ->ArgName("recording")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == kChildFlag) return RunChild(std::string(argv[2]) != "0");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

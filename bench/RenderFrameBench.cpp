// Frame time of the real game drawn by the machine's GL (on these machines the software rasteriser,
// llvmpipe, under SDL's offscreen driver) at the phone's 540x960: the demo bot plays the first stage
// from its first frame to the result screen with every frame drawn, each one timed from the start of
// the world's step until the GPU has finished its picture. The game runs in `checkpoint
// --frame-times`, its own process, so the peak memory reported is that of the drawing game alone.
//
// Counters: frames, median_ms, p99_ms, max_ms (the first frame uploads every mesh and texture),
// peak_rss_mib, and reference_rss_mib: the peak of the trivial SDL + GLES program (bench/reference)
// started in the same run, which is what any picture costs on this machine; the game is judged by what it
// needs beyond that. The executable is the one of this build tree, or $CHECKPOINT_BIN.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/support/ChildProcess.h"
#include "bench/support/ScratchDir.h"

namespace {

std::string Checkpoint() {
    return ChildProcess::BuiltProgram("checkpoint");
}

// The reference program's peak resident size in KiB, once it has drawn its frames.
std::optional<double> ReferencePeakKiB() {
    ChildProcess child(ChildProcess::BuiltProgram("bench/GlesReference"), {});
    std::optional<double> peak;
    while (std::optional<std::string> line = child.ReadLine())
        if (line->starts_with("peak_rss_kib ")) peak = std::strtod(line->c_str() + 13, nullptr);
    if (child.Wait() != 0) return std::nullopt;
    return peak;
}

void BM_StageFramesAt540x960(benchmark::State& state) {
    for (auto _ : state) {
        ScratchDir data("render");
        ChildProcess child(Checkpoint(),
                           {"--frame-times", "--data-dir", data.path().string(), "--seed", "7"});
        if (!child.running()) {
            state.SkipWithError(("cannot start " + Checkpoint()).c_str());
            return;
        }
        std::optional<nlohmann::json> report;
        while (std::optional<std::string> line = child.ReadLine()) {
            if (line->empty() || line->front() != '{') continue;
            report = nlohmann::json::parse(*line, nullptr, false);
        }
        int code = child.Wait();
        if (!report || report->is_discarded() || code != 0 || !report->value("finished", false)) {
            state.SkipWithError("the stage was not played to its end (no GL without a display?)");
            return;
        }
        state.counters["frames"] = report->value("frames", 0.0);
        state.counters["median_ms"] = report->value("median_ms", 0.0);
        state.counters["p99_ms"] = report->value("p99_ms", 0.0);
        state.counters["max_ms"] = report->value("max_ms", 0.0);
        state.counters["peak_rss_mib"] = report->value("peak_rss_kib", 0.0) / 1024.0;
        if (std::optional<double> reference = ReferencePeakKiB())
            state.counters["reference_rss_mib"] = *reference / 1024.0;
        state.SetLabel(report->value("gl", std::string()));
    }
}

}  // namespace

BENCHMARK(BM_StageFramesAt540x960)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    // Both programs draw through EGL into memory; no screen is needed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

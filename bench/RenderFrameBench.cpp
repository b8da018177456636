// Frame time of the real game drawn by the machine's GL (on these machines the software rasteriser,
// llvmpipe, under SDL's offscreen driver) at the phone's 540x960: the demo bot plays the first stage
// from its first frame to the result screen with every frame drawn, each one timed from the start of
// the world's step until the GPU has finished its picture. The game runs in `checkpoint
// --frame-times`, its own process, so the peak memory reported is that of the drawing game alone.
//
// Three runs. Counters: frames, median_ms and p99_ms (the median of the runs' figures, with the least
// of them as median_min_ms and p99_min_ms), max_ms (the first frame uploads every mesh and texture),
// peak_rss_mib, and reference_rss_mib: the peak of the trivial SDL + GLES program (bench/reference)
// started in the same run, which is what any picture costs on this machine; the game is judged by what it
// needs beyond that. The executable is the one of this build tree, or $CHECKPOINT_BIN.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/ChildProcess.h"
#include "bench/support/Samples.h"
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

// One drawn stage, its report as the game printed it; none when it was not played to its end.
std::optional<nlohmann::json> PlayStage(std::string& error) {
    ScratchDir data("render");
    ChildProcess child(Checkpoint(), {"--frame-times", "--data-dir", data.path().string(), "--seed", "7"});
    if (!child.running()) {
        error = "cannot start " + Checkpoint();
        return std::nullopt;
    }
    std::optional<nlohmann::json> report;
    while (std::optional<std::string> line = child.ReadLine()) {
        if (line->empty() || line->front() != '{') continue;
        report = nlohmann::json::parse(*line, nullptr, false);
    }
    const int code = child.Wait();
    if (!report || report->is_discarded() || code != 0 || !report->value("finished", false)) {
        error = "the stage was not played to its end (no GL without a display?)";
        return std::nullopt;
    }
    return report;
}

void BM_StageFramesAt540x960(benchmark::State& state) {
    ChildProcess::DrawOffscreen();
    std::vector<double> medians, p99s, peaks, references;
    for (auto _ : state) {
        std::string error;
        std::optional<nlohmann::json> report = PlayStage(error);
        if (!report) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.counters["frames"] = report->value("frames", 0.0);
        state.counters["max_ms"] = report->value("max_ms", 0.0);
        medians.push_back(report->value("median_ms", 0.0));
        p99s.push_back(report->value("p99_ms", 0.0));
        peaks.push_back(report->value("peak_rss_kib", 0.0) / 1024.0);
        if (std::optional<double> reference = ReferencePeakKiB()) references.push_back(*reference / 1024.0);
        state.SetLabel(report->value("gl", std::string()));
    }
    state.counters["median_ms"] = Samples::Median(medians);
    state.counters["median_min_ms"] = Samples::Min(medians);
    state.counters["p99_ms"] = Samples::Median(p99s);
    state.counters["p99_min_ms"] = Samples::Min(p99s);
    state.counters["peak_rss_mib"] = Samples::Median(peaks);
    state.counters["reference_rss_mib"] = Samples::Median(references);
}

}  // namespace

BENCHMARK(BM_StageFramesAt540x960)->Iterations(3)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();

// Prints the results of the benchmark programs (Google Benchmark JSON files, one per program) as one
// table. The game's own measurements get a row each in words; any other benchmark gets its time per
// iteration and its counters.
//   bench_table RESULT.json...

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// One line of the table. The cells are finished text, units included, so Print only has to measure
// and pad them.
struct Row {
    std::string what;
    std::string value;
    std::string note;
};

// The pattern must hold exactly one floating-point conversion, since the value is passed as a
// double. The result, fixed text included, is cut at 63 characters.
std::string Format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Google Benchmark writes user counters as plain keys of the run object, beside its name and
// times. A counter that is absent or not a number reads as 0, so a row is still printed, with a
// zero in it.
double Counter(const Json& run, const char* name) {
    return run.contains(name) && run[name].is_number() ? run[name].get<double>() : 0.0;
}

// Takes bytes: 1572864 becomes "1.5 MiB".
std::string Mebibytes(double bytes) {
    return Format("%.1f MiB", bytes / (1024.0 * 1024.0));
}

// The one pattern serves both figures, so they share unit and precision: "%.3f s" with 1.5 and
// 1.75 gives "1.500 s / 1.750 s".
std::string MinMedian(const char* pattern, double least, double median) {
    return Format(pattern, least) + " / " + Format(pattern, median);
}

// The wall times are measured from the spawn, while the note splits off the part spent inside the
// process and, within that, the part before the first frame.
void StartUpRows(const Json& run, std::vector<Row>& rows) {
    const double waits = Counter(run, "preload_waits");
    rows.push_back({"start-up to menu, headless, real clock (wall, min / median)",
                    MinMedian("%.3f s", Counter(run, "wall_min_s"), Counter(run, "wall_s")),
                    "from spawn; " + Format("%.3f s", Counter(run, "in_process_s")) +
                        " inside the process, " + Format("%.3f s", Counter(run, "before_first_frame_s")) +
                        " of it before the first frame"});
    std::string minimum = Format("%.3f s", Counter(run, "minimum_s"));
    // This text explains the minimum but does not compute it; the figure itself is the minimum_s
    // counter. By the formula, 30 waits come to 30 x 0.02 + 0.4 = 1.0 s. The two constants are
    // plain text here and have to follow the benchmark if it changes.
    std::string how = Format("%.0f", waits) + " sequential fixed-step waits x 0.02 s + 0.4 s menu delay";
    // Steps spent on loading are no part of the minimum, so they are mentioned apart, and only
    // when there were some.
    if (const double late = Counter(run, "steps_loading"); late > 0)
        how += Format("; %.0f more steps went on reads from disk", late);
    rows.push_back({"start-up, design minimum", minimum, how});
    rows.push_back({"start-up headless / design minimum (min / median)",
                    MinMedian("%.3f", Counter(run, "ratio_min"), Counter(run, "ratio")), ""});
}

void WindowStartUpRows(const Json& run, std::vector<Row>& rows) {
    rows.push_back({"start-up to menu, window, offscreen driver (min / median)",
                    MinMedian("%.3f s", Counter(run, "menu_min_s"), Counter(run, "menu_s")), "from spawn"});
    rows.push_back({"start-up in the window / design minimum (min / median)",
                    MinMedian("%.3f", Counter(run, "ratio_min"), Counter(run, "ratio")), ""});
    // These counters are in seconds and the row is in milliseconds: 0.085 is shown as "85 ms". The
    // trivial program's times stand in the note as the yardstick for the same machine.
    rows.push_back(
        {"first drawn frame after exec (min / median)",
         MinMedian("%.0f ms", Counter(run, "first_frame_min_s") * 1000, Counter(run, "first_frame_s") * 1000),
         "trivial SDL + GLES program, same run: " + MinMedian("%.0f ms",
                                                              Counter(run, "reference_min_s") * 1000,
                                                              Counter(run, "reference_s") * 1000)});
    // The ratios have counters of their own; they are not divided out of the rounded times in the
    // row above.
    rows.push_back(
        {"first drawn frame / trivial program's (min / median)",
         MinMedian("%.2f", Counter(run, "first_frame_ratio_min"), Counter(run, "first_frame_ratio")), ""});
}

// The times arrive in microseconds and need no scaling. The patient count is fixed text in the
// labels, not read from the run.
void FrameRows(const Json& run, std::vector<Row>& rows) {
    rows.push_back({"frame CPU, 15 patients walking (median)", Format("%.1f us", Counter(run, "median_us")),
                    Format("%.0f tweens, ", Counter(run, "tweens")) +
                        Format("%.0f routines running", Counter(run, "routines"))});
    rows.push_back({"frame CPU, 15 patients walking (p99)", Format("%.1f us", Counter(run, "p99_us")), ""});
}

void SimulationRows(const Json& run, std::vector<Row>& rows) {
    rows.push_back({"simulation, perfect bot, virtual clock",
                    Format("%.2f stages/s", Counter(run, "stages_per_s")),
                    Format("%.0f stages", Counter(run, "stages"))});
    rows.push_back({"simulation speed", Format("%.0f sim s / real s", Counter(run, "sim_per_real")),
                    Format("%.0f simulated s per round", Counter(run, "sim_s"))});
}

// The memory counters are in bytes, the peaks as well as the resident sizes after single rounds.
void MemoryRows(const Json& run, std::vector<Row>& rows) {
    const double afterStart = Counter(run, "peak_after_startup");
    const double afterPlay = Counter(run, "peak_after_play");
    // Round 2 is the first to go home by way of the shop, so rounds are alike from there on.
    const double first = Counter(run, "rss_round_2");
    const double last = Counter(run, "rss_round_10");
    // The benchmark's argument is part of its name, and the suffix it leads to tells the rows of
    // the two variants apart.
    const bool recording = run.value("name", "").find("recording:1") != std::string::npos;
    const std::string which = recording ? ", driver recording" : "";
    rows.push_back({"peak resident memory after start-up" + which, Mebibytes(afterStart), ""});
    // From round 2 to round 10 there are 8 rounds of growth, hence the division: 4 MiB more gives
    // 4194304 / 8 / 1024, shown as "+512 KiB a round". The rounds named in the text, the counters
    // read and the 8 must change together. The plus flag prints a sign either way, so shrinking
    // memory shows as negative.
    rows.push_back(
        {Format("peak resident memory after 10 x %.0f stages", Counter(run, "stages")) + which,
         Mebibytes(afterPlay),
         Format("%+.1f MiB over start-up; resident ", (afterPlay - afterStart) / (1024.0 * 1024.0)) +
             Mebibytes(first) + " after round 2, " + Mebibytes(last) + " after round 10 (" +
             Format("%+.0f KiB a round)", (last - first) / 8.0 / 1024.0)});
}

// Unlike in MemoryRows, the memory counters here are already in MiB, so they bypass Mebibytes.
void RenderRows(const Json& run, std::vector<Row>& rows) {
    rows.push_back({"drawn frame at 540x960, machine's GL, median (min / median of 3 runs)",
                    MinMedian("%.2f ms", Counter(run, "median_min_ms"), Counter(run, "median_ms")),
                    Format("%.0f frames of a stage", Counter(run, "frames"))});
    rows.push_back({"drawn frame at 540x960, p99 (min / median of 3 runs)",
                    MinMedian("%.2f ms", Counter(run, "p99_min_ms"), Counter(run, "p99_ms")),
                    Format("slowest %.1f ms in the last run", Counter(run, "max_ms"))});
    const double game = Counter(run, "peak_rss_mib");
    const double reference = Counter(run, "reference_rss_mib");
    rows.push_back({"peak resident memory, drawing game", Format("%.1f MiB", game), ""});
    // Subtracting the trivial program's peak leaves what the game adds: 180.5 against 60.2 gives
    // "120.3 MiB".
    rows.push_back({"drawing game's peak memory minus the trivial program's",
                    Format("%.1f MiB", game - reference),
                    Format("trivial SDL + GLES program: %.1f MiB", reference)});
}

// The fallback for a benchmark without a row builder of its own: CPU time per iteration in the
// run's own unit, with its counters joined up in the note.
void GenericRows(const Json& run, std::vector<Row>& rows) {
    std::string unit = run.value("time_unit", "ns");
    Row row{run.value("name", "?"), Format("%.1f ", run.value("cpu_time", 0.0)) + unit + " cpu", ""};
    // Keys that are not user counters. A numeric key missing from this list would turn up in the
    // note as if it were one.
    static const std::vector<std::string> known = {"name",
                                                   "family_index",
                                                   "per_family_instance_index",
                                                   "run_name",
                                                   "run_type",
                                                   "repetitions",
                                                   "repetition_index",
                                                   "threads",
                                                   "iterations",
                                                   "real_time",
                                                   "cpu_time",
                                                   "time_unit",
                                                   "label",
                                                   "error_occurred",
                                                   "error_message"};
    // Objects of this JSON type are sorted by key, so the counters come out in alphabetical order.
    for (const auto& [key, value] : run.items()) {
        bool skip = false;
        for (const std::string& k : known)
            skip = skip || key == k;
        if (skip || !value.is_number()) continue;
        if (!row.note.empty()) row.note += ", ";
        // Four significant digits keep large counters short: 1234567 becomes "1.235e+06".
        row.note += key + " " + Format("%.4g", value.get<double>());
    }
    rows.push_back(row);
}

// Picks the row builder for one run. Failed runs are dealt with first, because their missing
// counters would otherwise be printed as zeros.
void RowsOf(const Json& run, std::vector<Row>& rows) {
    if (run.value("error_occurred", false)) {
        rows.push_back({run.value("name", "?"), "failed", run.value("error_message", "")});
        return;
    }
    // Only the start of the name is compared, since arguments and options are appended to it, as
    // in "BM_Name/3".
    const std::string name = run.value("run_name", run.value("name", ""));
    if (name.starts_with("BM_StartUpToMenu")) return StartUpRows(run, rows);
    if (name.starts_with("BM_WindowStartUp")) return WindowStartUpRows(run, rows);
    if (name.starts_with("BM_FullQueueFrame")) return FrameRows(run, rows);
    if (name.starts_with("BM_PerfectBotAllStages")) return SimulationRows(run, rows);
    if (name.starts_with("BM_MemoryOverTenRounds")) return MemoryRows(run, rows);
    if (name.starts_with("BM_StageFramesAt540x960")) return RenderRows(run, rows);
    GenericRows(run, rows);
}

// Goes over the rows twice, because the widths of the first two columns must be known before
// anything is printed.
void Print(const std::vector<Row>& rows) {
    size_t what = 0, value = 0;
    for (const Row& row : rows) {
        what = std::max(what, row.what.size());
        value = std::max(value, row.value.size());
    }
    auto line = [&](const std::string& a, const std::string& b, const std::string& c) {
        // Padding fills a cell up to its column's width plus two: in a column 30 wide, a cell of
        // 18 gets 14 spaces. The note comes last and needs none.
        std::cout << a << std::string(what - a.size() + 2, ' ') << b << std::string(value - b.size() + 2, ' ')
                  << c << "\n";
    };
    line("measure", "value", "note");
    line(std::string(what, '-'), std::string(value, '-'), "----");
    for (const Row& row : rows)
        line(row.what, row.value, row.note);
}

}  // namespace

// A file without results is reported and makes the exit code 1, but the remaining files are still
// read and the table is still printed.
int main(int argc, char** argv) {
    std::vector<Row> rows;
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i]);
        // With exceptions turned off, malformed or unreadable input gives a discarded value, which
        // is tested before its keys are looked at.
        Json results = Json::parse(in, nullptr, false);
        if (results.is_discarded() || !results.contains("benchmarks")) {
            std::cerr << "bench_table: no benchmark results in " << argv[i] << "\n";
            status = 1;
            continue;
        }
        // Repeated benchmarks also list aggregates such as mean and standard deviation; these are
        // skipped, and an entry without a run type counts as a plain run.
        for (const Json& run : results["benchmarks"])
            if (run.value("run_type", "iteration") == "iteration") RowsOf(run, rows);
    }
    Print(rows);
    return status;
}

#include "app/Autoplay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/BalanceReport.h"
#include "app/GameSetup.h"
#include "app/ScratchFolder.h"
#include "core/Const.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"

namespace {

constexpr int kPlayed = 0;
constexpr int kStuck = 1;
constexpr int kBadOptions = 2;
constexpr uint64_t kDefaultSeed = 1;

std::optional<std::string> Value(const std::vector<std::string>& args, const std::string& flag) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == flag && i + 1 < args.size()) return args[i + 1];
        if (args[i].starts_with(flag + "=")) return args[i].substr(flag.size() + 1);
    }
    return std::nullopt;
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "A-B" or a single "A"; stage numbers as the menu counts them, 1 to 30.
bool StageRange(const std::string& text, AutoplayOptions& options) {
    size_t dash = text.find('-');
    auto first = Number(std::string_view(text).substr(0, dash));
    auto last = dash == std::string::npos ? first : Number(std::string_view(text).substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first || *last > Const::TOTAL_STAGE) return false;
    options.first = *first;
    options.last = *last;
    return true;
}

// The arguments for the game itself: the bot's data folder in place of any other, and a seed.
std::vector<std::string> GameArguments(const std::vector<std::string>& args, const std::string& dataDir,
                                       uint64_t seed) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--data-dir" || args[i] == "--seed") {
            ++i;
            continue;
        }
        if (args[i].starts_with("--data-dir=") || args[i].starts_with("--seed=")) continue;
        out.push_back(args[i]);
    }
    out.insert(out.end(), {"--data-dir", dataDir, "--seed", std::to_string(seed)});
    return out;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

std::optional<AutoplayOptions> Autoplay::Options(const std::vector<std::string>& args, std::string& error) {
    AutoplayOptions options;
    if (auto accuracy = Value(args, "--accuracy")) {
        char* end = nullptr;
        options.accuracy = std::strtod(accuracy->c_str(), &end);
        if (end == accuracy->c_str() || *end != '\0' || !(options.accuracy >= 0 && options.accuracy <= 1)) {
            error = "--accuracy takes a share from 0 to 1, e.g. 0.75";
            return std::nullopt;
        }
    }
    if (auto stages = Value(args, "--stages"); stages && !StageRange(*stages, options)) {
        error = "--stages takes A-B with 1 <= A <= B <= " + std::to_string(Const::TOTAL_STAGE);
        return std::nullopt;
    }
    if (auto bribes = Value(args, "--bribes")) {
        if (*bribes != "accept" && *bribes != "decline") {
            error = "--bribes takes accept or decline";
            return std::nullopt;
        }
        options.acceptBribes = *bribes == "accept";
    }
    options.donate = std::find(args.begin(), args.end(), "--keep-money") == args.end();
    options.seed = kDefaultSeed;
    if (auto seed = Value(args, "--seed")) {
        try {
            options.seed = std::stoull(*seed);
        } catch (const std::exception&) {
            error = "--seed takes a whole number";
            return std::nullopt;
        }
    }
    return options;
}

bool Autoplay::PlayGame(const std::vector<std::string>& args, const AutoplayOptions& options,
                        const std::string& dataDir, std::vector<StageRun>& runs, std::string& error) {
    ScratchFolder scratch("checkpoint-autoplay");
    std::string folder = dataDir.empty() ? scratch.path().string() : dataDir;
    if (folder.empty()) {
        error = "no temporary folder for the save (use --data-dir DIR)";
        return false;
    }
    std::vector<std::string> gameArgs = GameArguments(args, folder, options.seed);
    engine::World world;
    if (!GameSetup::Prepare(world, gameArgs, error)) return false;
    engine::HeadlessClock clock(world);
    bool played = false;
    {
        // The driver only speaks for dumps and broken script lines; the bot sends neither.
        std::ostringstream unused;
        engine::ScriptDriver driver(world, clock, unused, std::cerr);
        GameSetup::Build(world, gameArgs);
        AutoPlayer player(world, driver, options);
        played = player.Play(runs, error);
    }
    world.Shutdown();
    return played;
}

std::string Autoplay::Line(const StageRun& run, int curedBefore) {
    std::string cure;
    for (int virus = curedBefore; virus < run.cured && virus < int(BalanceReport::kVaccines.size()); ++virus)
        cure += std::string(", ") + BalanceReport::kVaccines[size_t(virus)].virus + " cured";
    return "stage 1-" + std::to_string(run.level) + ": " + std::to_string(run.stars) +
           (run.stars == 1 ? " star, $" : " stars, $") + std::to_string(run.money) + " earned" +
           (run.bribeMoney > 0 ? " ($" + std::to_string(run.bribeMoney) + " in bribes), " : ", ") +
           Seconds(run.seconds) + ", " + std::to_string(run.correct) + " of " + std::to_string(run.people) +
           " correct" + cure + Missed(run);
}

std::string Autoplay::Missed(const StageRun& run) {
    // Counted in the order first missed, as the result screen lists them.
    std::vector<std::pair<std::string, int>> counts;
    for (const Mistake& mistake : run.missed)
        for (const std::string& words : mistake.RuleWords()) {
            auto it =
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == words; });
            if (it == counts.end())
                counts.emplace_back(words, 1);
            else
                ++it->second;
        }
    std::string out;
    for (const auto& [words, count] : counts)
        out += (out.empty() ? "; missed: " : ", ") + words + (count > 1 ? " x" + std::to_string(count) : "");
    return out;
}

int Autoplay::Main(const std::vector<std::string>& args) {
    if (std::find(args.begin(), args.end(), "--balance") != args.end()) return BalanceReport::Main(args);
    std::string error;
    std::optional<AutoplayOptions> options = Options(args, error);
    if (!options) {
        std::cerr << "checkpoint: " << error << "\n";
        return kBadOptions;
    }
    std::vector<StageRun> runs;
    bool played = PlayGame(args, *options, Value(args, "--data-dir").value_or(""), runs, error);
    int stars = 0;
    int money = 0;
    double seconds = 0;
    int cured = 0;
    for (const StageRun& run : runs) {
        std::cout << Line(run, cured) << "\n";
        cured = run.cured;
        stars += run.stars;
        money += run.money;
        seconds += run.seconds;
    }
    std::cout << "total: " << runs.size() << (runs.size() == 1 ? " stage, " : " stages, ") << stars << " of "
              << 3 * runs.size() << " stars, $" << money << " earned, " << Seconds(seconds) << "\n";
    if (!played) {
        std::cout << "stopped: " << error << "\n";
        return kStuck;
    }
    return kPlayed;
}

/*
 * Plays a run of stages with the bot and turns the results into lines of text. Main hands the
 * parsed options to PlayGame, which builds a world, a headless clock and a script driver, lets the
 * bot play and fills a list of stage runs. Main then prints a line per run, carrying the count of
 * cures from one stage to the next, and adds up the totals. PlayGame can also be called by itself
 * for the runs alone.
 */
#include "app/Autoplay.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "app/BalanceReport.h"
#include "app/GameSetup.h"
#include "app/ScratchFolder.h"
#include "engine/runtime/World.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"

namespace {

constexpr int kPlayed = 0;
constexpr int kStuck = 1;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

bool Autoplay::PlayGame(const RunOptions& run, const AutoplayOptions& options, const std::string& dataDir,
                        std::vector<StageRun>& runs, std::string& error) {
    // Declared before the world, so it is destroyed after it and outlives the game that uses the
    // folder.
    ScratchFolder scratch("checkpoint-autoplay");
    std::string folder = dataDir.empty() ? scratch.path().string() : dataDir;
    if (folder.empty()) {
        error = "no temporary folder for the save (use --data-dir DIR)";
        return false;
    }
    // The bot's own data folder in place of any other, and its seed for the game's random numbers too.
    RunOptions game = run;
    game.dataDir = folder;
    game.seed = options.seed;
    engine::World world;
    if (!GameSetup::Prepare(world, game, error)) return false;
    engine::HeadlessClock clock(world);
    bool played = false;
    {
        // The driver only speaks for dumps and broken script lines; the bot sends neither.
        std::ostringstream unused;
        engine::ScriptDriver driver(world, clock, unused, std::cerr, engine::ScriptDriver::Recording::Off);
        GameSetup::Build(world, game);
        AutoPlayer player(world, driver, options);
        played = player.Play(runs, error);
    }
    // The block above has ended, so the bot and the driver, which were given references to the
    // world, are gone before it shuts down.
    world.Shutdown();
    return played;
}

std::string Autoplay::Line(const StageRun& run, int curedBefore) {
    std::string cure;
    // With curedBefore 1 and run.cured 3 this visits indexes 1 and 2 and adds In-Sanity and
    // LoveSick; the size check keeps a larger count inside the table.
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
            // A linear search keeps the first-seen order, which a map would lose; two misses of
            // rule A and one of B give "; missed: A x2, B".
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

int Autoplay::Main(const RunOptions& options) {
    std::string error;
    std::vector<StageRun> runs;
    bool played = PlayGame(options, options.autoplay, options.dataDir, runs, error);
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
    // Runs gathered before a stop are already printed with their totals, and the stop then shows
    // in the last line and in the exit status.
    if (!played) {
        std::cout << "stopped: " << error << "\n";
        return kStuck;
    }
    return kPlayed;
}

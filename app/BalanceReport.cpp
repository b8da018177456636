/*
 * Plays the same stages once per accuracy in kAccuracies and prints the results side by side, a
 * column for each accuracy. Main gathers the columns through Autoplay::PlayGame and passes them to
 * Print, which writes the stage, vaccine, shop and rule tables in turn. The stage and shop tables
 * add up earnings from the starting money, so gifts to the vaccines do not lower them, while the
 * vaccine table reads the cures the game counted. A stage number of 0 stands for never and prints
 * as a dash.
 */
#include "app/BalanceReport.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "app/Autoplay.h"
#include "room/ShopPrices.h"

namespace {

constexpr int kCategories = 11;
constexpr const char* kCategoryNames[kCategories] = {"accessory", "bed",     "table",  "table object",
                                                     "poster",    "cabinet", "carpet", "lamp",
                                                     "wallpaper", "floor",   "ceiling"};

// Right-aligns the text, so "75 %" at width 8 gets four spaces in front; text that fills the width
// is kept whole and followed by one space instead.
std::string Cell(const std::string& text, int width) {
    return text.size() >= size_t(width) ? text + " " : std::string(size_t(width) - text.size(), ' ') + text;
}

// The added half rounds to the nearest whole percent, as the cast alone cuts the fraction off:
// 0.75 becomes 75.5 and prints as 75 %.
std::string Percent(double accuracy) {
    return std::to_string(int(accuracy * 100 + 0.5)) + " %";
}

std::string After(int level) {
    return level > 0 ? "1-" + std::to_string(level) : "-";
}

// The money a fresh save starts with: what the first stage's wallet held before its pay.
int StartMoney(const std::vector<BalanceReport::Column>& columns) {
    // The columns start from fresh saves, so the first one with a run will do: a wallet of 150
    // after a pay of 100 means a start of 50.
    for (const auto& column : columns)
        if (!column.runs.empty()) return column.runs.front().wallet - column.runs.front().money;
    return 0;
}

void Header(std::ostream& out, const std::string& first, int firstWidth,
            const std::vector<BalanceReport::Column>& columns, int width) {
    out << Cell(first, firstWidth);
    for (const auto& column : columns)
        out << Cell(Percent(column.accuracy), width);
    out << "\n";
}

// The wallet after each stage of a player who never spends.
std::vector<int> Savings(const std::vector<StageRun>& runs, int startMoney) {
    std::vector<int> savings;
    // Each entry builds on the one before: from 50, pays of 100 and 120 give 150 and 270. The
    // run's own wallet is left out, as this player gives nothing away.
    for (const StageRun& run : runs)
        savings.push_back((savings.empty() ? startMoney : savings.back()) + run.money);
    return savings;
}

void StageTable(std::ostream& out, const std::vector<BalanceReport::Column>& columns, int startMoney) {
    // The first column sets the number of rows; a column with fewer runs shows "?" in the rows it
    // lacks and adds no stars for them.
    const size_t stages = columns.front().runs.size();
    std::vector<std::vector<int>> savings;
    for (const auto& column : columns)
        savings.push_back(Savings(column.runs, startMoney));
    out << "Stars per stage, and the money after it (nothing spent)\n";
    out << Cell("stage", 7);
    for (const auto& column : columns)
        out << Cell(Percent(column.accuracy), 6);
    out << "  |";
    for (const auto& column : columns)
        out << Cell(Percent(column.accuracy), 8);
    out << "\n";
    std::vector<int> stars(columns.size(), 0);
    for (size_t s = 0; s < stages; ++s) {
        out << Cell("1-" + std::to_string(columns.front().runs[s].level), 7);
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto& runs = columns[c].runs;
            out << Cell(s < runs.size() ? std::to_string(runs[s].stars) : "?", 6);
            if (s < runs.size()) stars[c] += runs[s].stars;
        }
        out << "  |";
        for (const auto& saved : savings)
            out << Cell(s < saved.size() ? std::to_string(saved[s]) : "?", 8);
        out << "\n";
    }
    out << Cell("total", 7);
    for (int total : stars)
        out << Cell(std::to_string(total), 6);
    out << "  |";
    for (const auto& saved : savings)
        out << Cell(saved.empty() ? "?" : std::to_string(saved.back()), 8);
    out << "\n\n";
}

void VaccineTable(std::ostream& out, const std::vector<BalanceReport::Column>& columns) {
    out << "Vaccines: cured after stage (200 and 500 given on every result screen, as far as the money "
           "goes)\n";
    Header(out, "virus        price", 18, columns, 8);
    std::vector<std::array<int, 6>> funded;
    for (const auto& column : columns)
        funded.push_back(BalanceReport::VaccineStages(column.runs));
    for (size_t v = 0; v < BalanceReport::kVaccines.size(); ++v) {
        const auto& vaccine = BalanceReport::kVaccines[v];
        std::string name = vaccine.virus;
        // The name must not exceed 13 characters, since the unsigned subtraction would wrap; the
        // longest, Krezi-Snel, has 10.
        out << name << std::string(13 - name.size(), ' ') << Cell(std::to_string(vaccine.price), 5);
        for (const auto& stages : funded)
            out << Cell(After(stages[v]), 8);
        out << "\n";
    }
    out << "\n";
}

void ShopTable(std::ostream& out, const std::vector<BalanceReport::Column>& columns, int startMoney) {
    out << "Shop: first affordable after stage (nothing spent before)\n";
    Header(out, "item                 price", 26, columns, 8);
    for (int category = 0; category < kCategories; ++category) {
        const std::vector<int32_t>& prices = ShopPrices::For(category);
        // The accessory's list starts at variant 0; every other category's variant 0 comes with the room.
        int firstVariant = prices.size() == 3 ? 0 : 1;
        for (size_t j = 0; j < prices.size(); ++j) {
            std::string name =
                std::string(kCategoryNames[category]) + " " + std::to_string(firstVariant + int(j));
            out << name << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ')
                << Cell(std::to_string(prices[j]), 6);
            for (const auto& column : columns)
                out << Cell(After(BalanceReport::AffordableAfter(column.runs, startMoney, prices[j])), 8);
            out << "\n";
        }
    }
}

// Which rules the bot's mistakes broke, as the game's own tags named them: where a careless player
// goes wrong.
void MissedTable(std::ostream& out, const std::vector<BalanceReport::Column>& columns) {
    std::vector<std::map<std::string, int>> counts;
    // The union over the columns, in sorted order, so a rule that one player missed has a row and
    // the others show 0 in it.
    std::set<std::string> rules;
    for (const auto& column : columns) {
        counts.push_back(BalanceReport::MissedCounts(column.runs));
        for (const auto& [words, count] : counts.back())
            rules.insert(words);
    }
    out << "\nRules missed over the stages (the tags' words)\n";
    if (rules.empty()) {
        out << "none\n";
        return;
    }
    Header(out, "rule" + std::string(24, ' '), 28, columns, 8);
    for (const std::string& words : rules) {
        out << words << std::string(words.size() < 28 ? 28 - words.size() : 1, ' ');
        for (const auto& column : counts) {
            auto it = column.find(words);
            out << Cell(std::to_string(it == column.end() ? 0 : it->second), 8);
        }
        out << "\n";
    }
}

}  // namespace

// The cured count is read as how many vaccines, from the front of kVaccines, are complete. Counts
// of 0, 1, 1 and 3 after stages 1 to 4 give 2, 4, 4, 0, 0, 0.
std::array<int, 6> BalanceReport::VaccineStages(const std::vector<StageRun>& runs) {
    std::array<int, 6> funded{};
    for (size_t virus = 0; virus < funded.size(); ++virus)
        for (const StageRun& run : runs)
            if (run.cured > int(virus)) {
                funded[virus] = run.level;
                break;
            }
    return funded;
}

// Pay is added before the check, so a price the starting money already covers still reports the
// first stage. From 100, pays of 80 and 120 reach a price of 250 after the second stage, at 300.
int BalanceReport::AffordableAfter(const std::vector<StageRun>& runs, int startMoney, int price) {
    int wallet = startMoney;
    for (const StageRun& run : runs) {
        wallet += run.money;
        if (wallet >= price) return run.level;
    }
    return 0;
}

void BalanceReport::Print(std::ostream& out, const std::vector<Column>& columns, int startMoney) {
    // StageTable takes the first column without looking, so an empty list must stop here; nothing
    // is printed then.
    if (columns.empty() || columns.front().runs.empty()) return;
    StageTable(out, columns, startMoney);
    VaccineTable(out, columns);
    ShopTable(out, columns, startMoney);
    MissedTable(out, columns);
}

std::map<std::string, int> BalanceReport::MissedCounts(const std::vector<StageRun>& runs) {
    std::map<std::string, int> counts;
    for (const StageRun& run : runs)
        for (const Mistake& mistake : run.missed)
            for (const std::string& words : mistake.RuleWords())
                ++counts[words];
    return counts;
}

int BalanceReport::Main(const RunOptions& options) {
    std::string error;
    const AutoplayOptions& bot = options.autoplay;
    std::vector<Column> columns;
    for (double accuracy : kAccuracies) {
        AutoplayOptions run = bot;
        run.accuracy = accuracy;
        // The vaccine table depends on the bot's gifts, so they are switched on whatever the
        // options say.
        run.donate = true;
        Column column{accuracy, {}};
        // Every column from a fresh save of its own, whatever --data-dir says.
        if (!Autoplay::PlayGame(options, run, "", column.runs, error)) {
            // One stopped game ends the whole report: the columns already played are dropped and
            // no table is printed.
            std::cout << "stopped at " << Percent(accuracy) << ": " << error << "\n";
            return 1;
        }
        columns.push_back(std::move(column));
    }
    std::cout << "Balance: stages 1-" << bot.first << " to 1-" << bot.last << ", seed " << bot.seed
              << ", bribes " << (bot.acceptBribes ? "taken" : "refused") << "\n\n";
    Print(std::cout, columns, StartMoney(columns));
    return 0;
}

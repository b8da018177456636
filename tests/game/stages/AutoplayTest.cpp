/*
 * Runs the real executable with its autoplaying bot and judges it by what it prints. Each test
 * builds an argument string, collects the output through a pipe and either parses the stage lines
 * into numbers or searches for exact text. Runs that are compared get separate data folders, so
 * that one's save cannot influence the other. The remaining tests cover options the program must
 * refuse and the balance report.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when the program could not be started or did not exit normally.
    int exitCode = -1;
    std::string out;
};

// One printed stage line. Stages() fills it by position, so the order of the fields matters.
struct StageLine {
    int level = 0;
    int stars = 0;
    int money = 0;
    int correct = 0;
    int people = 0;
    bool bribed = false;
};

// Asset folders of their own: a stage whose picture says one thing and whose lists another, and a
// stage with a briber where the stand-in always has a short video ready.
fs::path BotAssets(const char* name) {
    // Found next to this source file, so the source tree has to be where it was when the test was
    // compiled.
    return fs::path(__FILE__).parent_path() / "bot-assets" / name;
}

// The real executable, on our own fixed arguments and paths; standard error (the data folder line) apart.
RunResult RunCheckpoint(const std::string& arguments) {
    // The arguments go to the shell as they are, so callers put quotes around their own paths.
    std::string command = std::string("'") + CHECKPOINT_BIN + "' --headless " + arguments + " 2>/dev/null";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    // Read to the end before closing: the program could otherwise block on a full pipe or fail
    // writing to a closed one.
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<StageLine> Stages(const std::string& out) {
    // For example "stage 1-3: 3 stars, $500 earned ($400 in bribes), 41.2 s, 8 of 8 correct" gives
    // level 3, 3 stars, 500 money, and 8 of 8 people. The bribe part is optional, so its group is
    // missing from most lines without shifting the numbers of the later groups.
    static const std::regex line(
        R"(stage 1-(\d+): (\d) stars?, \$(\d+) earned( \(\$\d+ in bribes\))?, [\d.]+ s, (\d+) of (\d+) correct)");
    std::vector<StageLine> stages;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        // Group 4 comes last because bribed is the last field; it asks only whether the bribe text
        // was there.
        stages.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[5]), std::stoi(m[6]),
                          m[4].matched});
    }
    return stages;
}

class Autoplay : public ::testing::Test {
  protected:
    // Quoted for the shell, since the path goes straight into the command line.
    std::string Data() const { return "--data-dir '" + data.path().string() + "'"; }
    TempDir data;
};

}  // namespace

// A third of the stages each, so that a parallel test run plays them side by side.
class PerfectBot : public Autoplay, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PerfectBot, EarnsThreeStarsOnEveryStage) {
    auto [first, last] = GetParam();
    RunResult run = RunCheckpoint("--autoplay --seed 3 --stages " + std::to_string(first) + "-" +
                                  std::to_string(last) + " " + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<StageLine> stages = Stages(run.out);
    // Both ends count, so 11 to 20 is ten stages. A stage line the pattern failed to match would
    // show up here.
    ASSERT_EQ(stages.size(), size_t(last - first + 1)) << run.out;
    int money = 0;
    for (size_t i = 0; i < stages.size(); ++i) {
        EXPECT_EQ(stages[i].level, first + int(i));
        EXPECT_EQ(stages[i].stars, 3) << run.out;
        money += stages[i].money;
    }
    std::string stars = std::to_string(3 * stages.size());
    // The printed total has to agree with the sum of the stage lines; for ten stages it reads "10
    // stages, 30 of 30 stars".
    EXPECT_NE(run.out.find("total: " + std::to_string(stages.size()) + " stages, " + stars + " of " + stars +
                           " stars, $" + std::to_string(money) + " earned, "),
              std::string::npos)
        << run.out;
}

INSTANTIATE_TEST_SUITE_P(Stages, PerfectBot,
                         ::testing::Values(std::pair{1, 10}, std::pair{11, 20}, std::pair{21, 30}),
                         [](const auto& info) {
                             return "stages" + std::to_string(info.param.first) + "to" +
                                    std::to_string(info.param.second);
                         });

TEST_F(Autoplay, AtHalfAccuracyTheBotMakesMistakesAndTheStarsShowIt) {
    // Same stages and seed as the careless run, so only the accuracy differs between the two.
    RunResult perfect = RunCheckpoint("--autoplay --stages 2-7 --seed 5 " + Data());
    TempDir other;
    RunResult careless = RunCheckpoint("--autoplay --accuracy 0.5 --stages 2-7 --seed 5 --data-dir '" +
                                       other.path().string() + "'");
    ASSERT_EQ(careless.exitCode, 0) << careless.out;
    std::vector<StageLine> good = Stages(perfect.out), bad = Stages(careless.out);
    ASSERT_EQ(good.size(), 6u) << perfect.out;
    ASSERT_EQ(bad.size(), 6u) << careless.out;
    int goodStars = 0, badStars = 0, badCorrect = 0, people = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        // Stages 2 to 7, so index 0 is stage 2.
        EXPECT_EQ(bad[i].level, int(i + 2));
        // The same people have to turn up in both runs, or comparing the correct counts would mean
        // nothing.
        EXPECT_EQ(bad[i].people, good[i].people);
        EXPECT_LE(bad[i].correct, good[i].correct);
        goodStars += good[i].stars;
        badStars += bad[i].stars;
        badCorrect += bad[i].correct;
        people += bad[i].people;
    }
    // Six stages at three stars each.
    EXPECT_EQ(goodStars, 18);
    EXPECT_LT(badStars, goodStars);
    // Wrong swipes and runners let go: well short of faultless, well above nothing.
    EXPECT_LT(badCorrect, people * 3 / 4);
    // With 48 people, for instance, the two bounds allow 13 to 35 correct.
    EXPECT_GT(badCorrect, people / 4);
}

TEST_F(Autoplay, TheBotJudgesByThePictureSoALyingStageFoolsIt) {
    // Patient 3 runs a fever of 38.2 but lists STAT_NOT_SICK_FEVER: the rules let them go, the
    // thermometer says quarantine, and the bot believes the thermometer (the validator flags it).
    RunResult run =
        RunCheckpoint("--autoplay --stages 1 --assets '" + BotAssets("lying").string() + "' " + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<StageLine> stages = Stages(run.out);
    ASSERT_EQ(stages.size(), 1u) << run.out;
    EXPECT_EQ(stages[0].correct, 7);
    EXPECT_EQ(stages[0].people, 8);
    // The bot reads its mistake from the game's own record: the quarantined patient met every rule.
    EXPECT_NE(run.out.find("8 correct; missed: Met every rule\n"), std::string::npos) << run.out;
}

TEST_F(Autoplay, TakesOrRefusesTheBribeThroughThePopup) {
    std::string assets = "--stages 1 --assets '" + BotAssets("bribe").string() + "' ";
    // No bribe option is given, so this also checks that taking bribes is the default.
    RunResult taken = RunCheckpoint("--autoplay " + assets + Data());
    TempDir other;
    RunResult refused =
        RunCheckpoint("--autoplay --bribes decline " + assets + "--data-dir '" + other.path().string() + "'");
    std::vector<StageLine> take = Stages(taken.out), refuse = Stages(refused.out);
    ASSERT_EQ(take.size(), 1u) << taken.out;
    ASSERT_EQ(refuse.size(), 1u) << refused.out;
    EXPECT_NE(taken.out.find("($400 in bribes)"), std::string::npos) << taken.out;
    // The bribe text must be absent from the stage line altogether.
    EXPECT_FALSE(refuse[0].bribed) << refused.out;
    // Either way the briber counts as handled.
    EXPECT_EQ(take[0].correct, 8);
    EXPECT_EQ(refuse[0].correct, 8);
}

TEST_F(Autoplay, GivesTowardsTheVaccineUnlessToldToKeepTheMoney) {
    // 200 and 500 a result screen: the first vaccine (1500) is complete on the third, and only then.
    RunResult giving = RunCheckpoint("--autoplay --stages 1-3 " + Data());
    ASSERT_EQ(giving.exitCode, 0) << giving.out;
    size_t third = giving.out.find("stage 1-3: ");
    ASSERT_NE(third, std::string::npos) << giving.out;
    // A missing word would pass too, as npos is larger than any position; the next check makes
    // sure it is there.
    EXPECT_GT(giving.out.find("cured"), third) << giving.out;
    // Searched from stage 3 on: two screens bring at most 1400, the third up to 2100.
    EXPECT_NE(giving.out.find("correct, In-Vasion cured\n", third), std::string::npos) << giving.out;
    // First and last occurrence are the same, so just one vaccine was cured.
    EXPECT_EQ(giving.out.find("cured"), giving.out.rfind("cured")) << giving.out;

    TempDir other;
    RunResult keeping =
        RunCheckpoint("--autoplay --stages 1-3 --keep-money --data-dir '" + other.path().string() + "'");
    ASSERT_EQ(keeping.exitCode, 0) << keeping.out;
    EXPECT_EQ(keeping.out.find("cured"), std::string::npos) << keeping.out;
}

TEST_F(Autoplay, StartsAtTheFirstStageAskedForFromAFreshSave) {
    // The folder is new, so none of the 28 stages before has been played.
    RunResult run = RunCheckpoint("--autoplay --stages 29-30 " + Data());
    ASSERT_EQ(run.exitCode, 0) << run.out;
    std::vector<StageLine> stages = Stages(run.out);
    ASSERT_EQ(stages.size(), 2u) << run.out;
    EXPECT_EQ(stages[0].level, 29);
    EXPECT_EQ(stages[1].level, 30);
    EXPECT_NE(run.out.find("total: 2 stages, "), std::string::npos) << run.out;
}

TEST_F(Autoplay, RefusesOptionsItCannotPlay) {
    // Arguments that have to be refused, and the part of the message that must appear.
    struct Case {
        const char* args;
        const char* message;
    };
    // The ranges cover both ends just outside the 30 stages, 0 and 31, and a range that runs
    // backwards.
    for (const Case& c :
         {Case{"--accuracy 1.5", "--accuracy takes a share from 0 to 1"},
          Case{"--accuracy lots", "--accuracy takes a share from 0 to 1"},
          Case{"--stages 7-3", "--stages takes A-B"}, Case{"--stages 0-2", "--stages takes A-B"},
          Case{"--stages 30-31", "--stages takes A-B"},
          Case{"--bribes maybe", "--bribes takes accept or decline"}}) {
        // RunCheckpoint() throws standard error away, so the command is built here with both
        // streams joined to catch the message.
        std::string command =
            std::string("'") + CHECKPOINT_BIN + "' --headless --autoplay " + c.args + " " + Data() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[1024];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        int status = pclose(pipe);
        // Exit code 2 sets a refused option apart from a run that was played.
        EXPECT_EQ(WEXITSTATUS(status), 2) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    }
}

TEST_F(Autoplay, TheBalanceReportFollowsFourPlayersThroughTheStages) {
    RunResult run = RunCheckpoint("--balance --stages 1-3 --seed 2");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("Balance: stages 1-1 to 1-3, seed 2, bribes taken"), std::string::npos) << run.out;
    // One column for each of the four players, headed by their accuracy.
    EXPECT_NE(run.out.find("  stage 100 %  90 %  75 %  50 %"), std::string::npos) << run.out;
    // A result screen takes at most 200 + 500 towards a vaccine, so the first (1500) needs three
    // stages whatever the money, and no later one is funded within three.
    EXPECT_NE(run.out.find("In-Vasion     1500     1-3     1-3     1-3     1-3"), std::string::npos)
        << run.out;
    // Three screens bring at most 2100; once the first vaccine has taken 1500, the 600 left cannot
    // pay for this one.
    EXPECT_NE(run.out.find("In-Sanity     1900       -       -       -       -"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("accessory 0           1200"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("ceiling 2            10000"), std::string::npos) << run.out;
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/UserData.h"
#include "tests/game/ChildGame.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ScriptRun.h"

// A seed promises one run: the same touches, the same patients, the same money and the same save,
// however slow the disk or busy the machine. Each case is played twice on one data folder, once as
// it comes and once with every asynchronous read held back a random few milliseconds on a worker of
// the lowest priority, and the two must agree to the byte.

namespace {

namespace fs = std::filesystem;

struct Played {
    int exitCode = -1;
    std::string output;                        // standard output and error, whole
    std::map<std::string, std::string> files;  // the data folder afterwards, by name
};

// Sets an environment variable for the games started while it lives, as the test found it afterwards.
class EnvironmentOverride {
  public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SeedCase {
    const char* name;
    std::vector<std::string> args;  // after --headless --seed N --data-dir DIR
    // The saved record before the run, for scripts that start from a returning player.
    int money = -1;
};

void PrintTo(const SeedCase& c, std::ostream* out) {
    *out << c.name;
}

class SameSeed : public ::testing::TestWithParam<SeedCase> {
  protected:
    // One run on a data folder emptied first, so both runs see the same paths in their logs.
    Played Play(const char* slowReads) {
        const SeedCase& c = GetParam();
        for (const auto& entry : fs::directory_iterator(data.path()))
            fs::remove_all(entry.path());
        if (c.money >= 0) SaveRecord(data, [&c](UserData& record) { record.money = c.money; });
        // The seed the scripts were written against.
        std::vector<std::string> args{"--headless", "--seed", "7", "--data-dir", data.path().string()};
        args.insert(args.end(), c.args.begin(), c.args.end());

        EnvironmentOverride stress("CHECKPOINT_SLOW_READS", slowReads);
        Played played;
        ChildGame game(CHECKPOINT_BIN, args);
        if (!game.started()) return played;
        game.KeepAllOutput();
        while (game.DrainOutput()) {
        }
        game.Wait(played.exitCode);
        played.output = game.outputTail();
        for (const auto& entry : fs::directory_iterator(data.path()))
            played.files[entry.path().filename().string()] = ReadWhole(entry.path());
        return played;
    }

    TempDir data;
};

// A script of the driver's own with a dump of the whole state appended, so everything the run
// touched is in its output.
std::string DumpingScript(const char* script) {
    static TempDir folder;
    fs::path copy = folder.path() / script;
    std::ofstream(copy, std::ios::binary) << ReadWhole(ScriptDir() / script) << "\ndump\n";
    return copy.string();
}

fs::path ScriptAssets(const char* name) {
    return ScriptDir() / name;
}

}  // namespace

TEST_P(SameSeed, GivesTheSameOutputAndSaveHoweverSlowTheReads) {
    const Played plain = Play("0");
    const Played stressed = Play("6");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    EXPECT_EQ(stressed.exitCode, 0);
    EXPECT_FALSE(plain.files.empty()) << "the run saved nothing";
    EXPECT_EQ(plain.output, stressed.output);
    EXPECT_EQ(plain.files, stressed.files);
}

INSTANTIATE_TEST_SUITE_P(Runs, SameSeed,
                         ::testing::Values(SeedCase{"bot", {"--autoplay", "--stages", "1-30"}},
                                           SeedCase{"tutorial", {"--script", DumpingScript("tutorial.txt")}},
                                           SeedCase{
                                               "bed", {"--script", DumpingScript("room_buy_bed.txt")}, 9500},
                                           SeedCase{"vaccine",
                                                    {"--script", DumpingScript("result_vaccine.txt"),
                                                     "--assets", ScriptAssets("result-assets").string()}}),
                         [](const auto& info) { return std::string(info.param.name); });

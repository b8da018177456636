/*
 * Checks how the folder for saved data is chosen and then created. Resolve gets arguments and an
 * environment lookup and returns a path, its source and perhaps a warning, so the table can try
 * combinations without touching the real environment. Create takes that result, makes the folder
 * through a FileSystem and logs the outcome; its tests use a real temporary folder. The order of
 * preference is command line, CHECKPOINT_DATA_DIR, XDG_DATA_HOME, then HOME.
 */
#include "engine/platform/DataDir.h"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "tests/engine/platform/TempDir.h"

namespace engine {
namespace {

using Source = DataDir::Source;
using Env = std::map<std::string, std::string>;

DataDir::EnvLookup Lookup(const Env& env) {
    // env is captured by copy, because callers pass temporaries such as `Lookup({})` that the
    // returned function may outlive. A variable set to an empty string is returned as such, so
    // ignoring it is left to Resolve.
    return [env](const std::string& name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

struct Case {
    const char* name;
    std::vector<std::string> args;
    Env env;
    std::string path;
    Source source;
    // True where --data-dir comes without a usable value; Resolve then goes on to the next source.
    bool warns = false;
};

const Env kAll = {{"CHECKPOINT_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}};

// Sources differ in what is appended: the flag and CHECKPOINT_DATA_DIR are used as given,
// XDG_DATA_HOME gets `checkpoint`, and HOME gets `.local/share/checkpoint`. A following word such
// as `--fullscreen` is taken as the next option, so `--data-dir --fullscreen` warns and yields
// /env/dir, while `--data-dir=-odd` yields -odd.
std::vector<Case> Cases() {
    return {
        {"flag with a separate value beats everything",
         {"--data-dir", "/flag"},
         kAll,
         "/flag",
         Source::CommandLine},
        {"flag with =", {"--data-dir=/flag eq"}, kAll, "/flag eq", Source::CommandLine},
        {"flag among other arguments",
         {"--fullscreen", "--data-dir", "rel/dir", "-v"},
         kAll,
         "rel/dir",
         Source::CommandLine},
        {"the last flag wins",
         {"--data-dir=/first", "--data-dir", "/second"},
         kAll,
         "/second",
         Source::CommandLine},
        {"a value may start with a dash after =", {"--data-dir=-odd"}, kAll, "-odd", Source::CommandLine},
        {"environment beats XDG", {}, kAll, "/env/dir", Source::Environment},
        {"XDG beats HOME",
         {},
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
         "/xdg/checkpoint",
         Source::XdgDataHome},
        {"HOME last", {}, {{"HOME", "/home/p"}}, "/home/p/.local/share/checkpoint", Source::Home},
        {"nothing at all", {}, {}, "", Source::None},
        {"empty variables are unset",
         {},
         {{"CHECKPOINT_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/h"}},
         "/h/.local/share/checkpoint",
         Source::Home},
        {"relative XDG_DATA_HOME is ignored",
         {},
         {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
         "/h/.local/share/checkpoint",
         Source::Home},
        {"flag without a value falls through", {"--data-dir"}, kAll, "/env/dir", Source::Environment, true},
        {"flag followed by an option falls through",
         {"--data-dir", "--fullscreen"},
         kAll,
         "/env/dir",
         Source::Environment,
         true},
        {"flag with an empty = value falls through",
         {"--data-dir="},
         kAll,
         "/env/dir",
         Source::Environment,
         true},
        {"arguments after -- are not options",
         {"--", "--data-dir", "/flag"},
         kAll,
         "/env/dir",
         Source::Environment},
        {"a longer flag is not ours",
         {"--data-directory=/x", "--data-dirx"},
         kAll,
         "/env/dir",
         Source::Environment},
    };
}

TEST(DataDirTest, PrecedenceTable) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const DataDir::Resolution r = DataDir::Resolve(c.args, Lookup(c.env));
        EXPECT_EQ(r.path, std::filesystem::path(c.path));
        EXPECT_EQ(r.source, c.source);
        // Compared both ways, so an unexpected warning fails as well as a missing one.
        EXPECT_EQ(!r.warning.empty(), c.warns) << r.warning;
    }
}

TEST(DataDirTest, ArgvFormSkipsTheProgramName) {
    const char* argv[] = {"--data-dir=/not-this", "--data-dir", "/this", nullptr};
    EXPECT_EQ(DataDir::Resolve(3, argv, Lookup({})).path, "/this");
    // With argc 1 there is nothing after the program name, so Source::None shows that argv[0] is
    // not read. The check above cannot show it, since a later flag wins anyway.
    const char* onlyProgram[] = {"--data-dir=/program-name-is-not-an-argument", nullptr};
    EXPECT_EQ(DataDir::Resolve(1, onlyProgram, Lookup({})).source, Source::None);
}

TEST(DataDirTest, CreateMakesTheFolderAndLogsWhereFrom) {
    TempDir temp;
    PosixFileSystem fs;
    LogCapture log;
    // A relative XDG_DATA_HOME is ignored, so this relies on temp.path() being absolute.
    const std::optional<std::filesystem::path> made =
        DataDir::Create(DataDir::Resolve({}, Lookup({{"XDG_DATA_HOME", temp.path().string()}})), fs);
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, temp.path() / "checkpoint");
    EXPECT_TRUE(std::filesystem::is_directory(*made));
    EXPECT_TRUE(log.Contains("XDG_DATA_HOME", LogLevel::Info));
}

TEST(DataDirTest, CreateReportsWhatWentWrong) {
    TempDir temp;
    PosixFileSystem fs;
    {
        LogCapture log;
        EXPECT_FALSE(DataDir::Create(DataDir::Resolve({}, Lookup({})), fs));
        EXPECT_TRUE(log.Contains("No folder for saved data", LogLevel::Error));
    }
    {
        // A file where the folder should be.
        std::filesystem::path blocker = temp / "file";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Create runs.
        std::ofstream(blocker) << "x";
        LogCapture log;
        // A regular file cannot have children, so this fails whatever the permissions of the user
        // running the test.
        EXPECT_FALSE(
            DataDir::Create(DataDir::Resolve({"--data-dir", (blocker / "sub").string()}, Lookup({})), fs));
        EXPECT_TRUE(log.Contains("Cannot create the data folder", LogLevel::Error));
    }
    {
        LogCapture log;
        // The warning does not stop the creation: the path falls back to .local/share/checkpoint
        // under temp.
        const auto made =
            DataDir::Create(DataDir::Resolve({"--data-dir"}, Lookup({{"HOME", temp.path().string()}})), fs);
        EXPECT_TRUE(made);
        EXPECT_TRUE(log.Contains("--data-dir given without a folder", LogLevel::Warning));
    }
}

}  // namespace
}  // namespace engine

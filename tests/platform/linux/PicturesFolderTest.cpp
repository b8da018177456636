/*
 * Runs PicturesFolder::Resolve against made-up environments and user-dirs.dirs texts, so neither
 * the real environment nor the disk matters. Each case supplies both through two lambdas and names
 * the folder that should come out. The test also checks which file was asked for, since the text
 * is handed over whatever the path.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/linux/PicturesFolder.h"

namespace {

using engine::PicturesFolder;

struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    // Without a value there is no such file to read.
    std::optional<std::string> userDirs;  // at the config folder the environment names
    // Without a value Resolve must find no folder at all.
    std::optional<std::string> expected;
};

class PicturesFolderCases : public ::testing::TestWithParam<Case> {};

TEST_P(PicturesFolderCases, FollowsTheDesktopsOwnList) {
    const Case& c = GetParam();
    std::filesystem::path readFrom;
    auto env = [&c](const std::string& name) -> std::optional<std::string> {
        auto it = c.env.find(name);
        return it == c.env.end() ? std::nullopt : std::optional(it->second);
    };
    // Notes the path so that it can be checked once the folder is known.
    auto read = [&](const std::filesystem::path& file) {
        readFrom = file;
        return c.userDirs;
    };
    std::optional<std::filesystem::path> folder = PicturesFolder::Resolve(env, read);
    // Returning here also matters further down, where env.at("HOME") would throw for the case that
    // has no HOME.
    if (!c.expected) {
        EXPECT_FALSE(folder) << c.what;
        return;
    }
    ASSERT_TRUE(folder) << c.what;
    EXPECT_EQ(folder->string(), *c.expected) << c.what;
    // Works out the expected config folder independently: XDG_CONFIG_HOME counts only if it starts
    // with a slash. So "/etc/ana" is taken as it is, while "conf" gives way to
    // "/home/ana/.config".
    const std::string config =
        c.env.contains("XDG_CONFIG_HOME") && c.env.at("XDG_CONFIG_HOME").starts_with('/')
            ? c.env.at("XDG_CONFIG_HOME")
            : c.env.at("HOME") + "/.config";
    EXPECT_EQ(readFrom.string(), config + "/user-dirs.dirs") << c.what;
}

// The comment and the desktop entry come first, so the parser has to pass over both to reach the
// pictures line.
const std::string kList =
    "# written by "
    "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";

// Values that cannot be used fall back to Pictures under home, but a missing or relative HOME
// gives nothing, even with a good list. A trailing slash is dropped, so "/data/pics/" becomes
// "/data/pics".
INSTANTIATE_TEST_SUITE_P(
    Lists, PicturesFolderCases,
    ::testing::Values(
        Case{"the list's folder under home", {{"HOME", "/home/ana"}}, kList, "/home/ana/Bilder"},
        Case{"an absolute folder",
             {{"HOME", "/home/ana"}},
             "XDG_PICTURES_DIR=\"/data/pics/\"\n",
             "/data/pics"},
        Case{"the config folder the environment names",
             {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "/etc/ana"}},
             kList,
             "/home/ana/Bilder"},
        Case{"a relative config folder is ignored",
             {{"HOME", "/home/ana"}, {"XDG_CONFIG_HOME", "conf"}},
             std::nullopt,
             "/home/ana/Pictures"},
        Case{"no list", {{"HOME", "/home/ana"}}, std::nullopt, "/home/ana/Pictures"},
        Case{"the home folder itself turns it off",
             {{"HOME", "/home/ana"}},
             "XDG_PICTURES_DIR=\"$HOME/\"\n",
             "/home/ana/Pictures"},
        Case{"a relative folder is not one",
             {{"HOME", "/home/ana"}},
             "XDG_PICTURES_DIR=\"Pictures\"\n",
             "/home/ana/Pictures"},
        Case{"an unquoted value is not one",
             {{"HOME", "/home/ana"}},
             "XDG_PICTURES_DIR=$HOME/Bilder\n",
             "/home/ana/Pictures"},
        Case{"a name that only starts like home",
             {{"HOME", "/home/ana"}},
             "XDG_PICTURES_DIR=\"$HOMEPICS\"\n",
             "/home/ana/Pictures"},
        Case{"the last line wins",
             {{"HOME", "/home/ana"}},
             "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n",
             "/home/ana/B"},
        Case{"no home", {}, kList, std::nullopt},
        Case{"a relative home", {{"HOME", "ana"}}, kList, std::nullopt}));

}  // namespace

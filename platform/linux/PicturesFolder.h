#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/DataDir.h"

namespace engine {

// The user's pictures folder as the desktop names it: XDG_PICTURES_DIR in user-dirs.dirs (under
// $XDG_CONFIG_HOME, else ~/.config), which holds "$HOME/..." or an absolute path; ~/Pictures when the
// file is missing, names none, or names the home folder itself (the way a user turns the folder off).
class PicturesFolder {
  public:
    PicturesFolder() = delete;

    // A file's text, nullopt when it cannot be read.
    using ReadFile = std::function<std::optional<std::string>(const std::filesystem::path& file)>;

    // None when there is no home folder to start from.
    static std::optional<std::filesystem::path> Resolve(const DataDir::EnvLookup& env, const ReadFile& read);
    // From the process environment and the disk.
    static std::optional<std::filesystem::path> ForUser();

    // The folder named in a user-dirs.dirs text, none when it names none that is usable.
    static std::optional<std::filesystem::path> FromUserDirs(const std::string& text,
                                                             const std::filesystem::path& home);
};

}  // namespace engine

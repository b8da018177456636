#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem;

// Where the player's saved data lives. In order of precedence: `--data-dir <path>` or
// `--data-dir=<path>` on the command line, then $CHECKPOINT_DATA_DIR, then $XDG_DATA_HOME/checkpoint,
// then $HOME/.local/share/checkpoint.
class DataDir {
  public:
    // The value of an environment variable, nullopt when unset.
    using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

    enum class Source { CommandLine, Environment, XdgDataHome, Home, None };

    struct Resolution {
        std::filesystem::path path;  // empty when source is None
        Source source = Source::None;
        // Set when part of the input was unusable and skipped, e.g. `--data-dir` with no value.
        std::string warning;
    };

    // Decides the folder without touching the disk or the process environment. `args` are the
    // command-line arguments after the program name; everything after "--" is left alone.
    static Resolution Resolve(const std::vector<std::string>& args, const EnvLookup& env);
    // The same from main's argc/argv, skipping argv[0].
    static Resolution Resolve(int argc, const char* const* argv, const EnvLookup& env);

    // Creates the resolved folder; the absolute path, or nullopt (with an error logged) when there
    // is none or it cannot be made.
    static std::optional<std::filesystem::path> Create(const Resolution& resolution, FileSystem& fs);

    // Reads the real process environment.
    static EnvLookup ProcessEnvironment();

    static std::string_view SourceName(Source source);
};

}  // namespace engine

/*
 * Picks the folder for saved data and creates it. Resolve only decides: it tries the sources in
 * order, returns at the first usable one and records where the path came from. Create then acts on
 * that result, logs any warning it carries and makes the folder through the given FileSystem. The
 * environment is reached through a lookup function, so the choice can be run against made-up
 * variables.
 */
#include "engine/platform/DataDir.h"

#include <cstdlib>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr std::string_view kFlag = "--data-dir";
constexpr std::string_view kAppFolder = "checkpoint";

// A variable set to nothing counts as unset, so the search moves on to the next source. An empty
// lookup function is accepted as well and finds nothing.
std::optional<std::string> NonEmpty(const DataDir::EnvLookup& env, const std::string& name) {
    std::optional<std::string> value = env ? env(name) : std::nullopt;
    if (value && value->empty()) return std::nullopt;
    return value;
}

// The last --data-dir given wins, as with most command-line options. An empty string means the flag
// was there but had no usable value; a following option is not taken for one (`--data-dir=-odd`
// still reaches a folder whose name starts with a dash).
std::optional<std::string> FlagValue(const std::vector<std::string>& args) {
    // None means the flag never appeared; an empty string means its last use had no value, even if
    // an earlier one did. Resolve warns only in the second case.
    std::optional<std::string> found;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") break;
        if (arg == kFlag) {
            const bool hasValue = i + 1 < args.size() && !args[i + 1].starts_with('-');
            // The increment consumes the value, so the loop does not look at it again as an
            // argument of its own.
            found = hasValue ? args[++i] : std::string();
        } else if (arg.size() > kFlag.size() && arg.substr(0, kFlag.size()) == kFlag &&
                   arg[kFlag.size()] == '=') {
            found = std::string(arg.substr(kFlag.size() + 1));
        }
    }
    return found;
}

}  // namespace

DataDir::Resolution DataDir::Resolve(const std::vector<std::string>& args, const EnvLookup& env) {
    Resolution result;
    if (std::optional<std::string> flag = FlagValue(args)) {
        if (!flag->empty()) {
            result.path = *flag;
            result.source = Source::CommandLine;
            return result;
        }
        // No return here: the search goes on, and the warning travels with whichever source is
        // found, or with none.
        result.warning = "--data-dir given without a folder; ignored";
    }
    if (std::optional<std::string> dir = NonEmpty(env, "CHECKPOINT_DATA_DIR")) {
        result.path = *dir;
        result.source = Source::Environment;
        return result;
    }
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (std::optional<std::string> xdg = NonEmpty(env, "XDG_DATA_HOME");
        xdg && std::filesystem::path(*xdg).is_absolute()) {
        result.path = std::filesystem::path(*xdg) / kAppFolder;
        result.source = Source::XdgDataHome;
        return result;
    }
    if (std::optional<std::string> home = NonEmpty(env, "HOME")) {
        result.path = std::filesystem::path(*home) / ".local" / "share" / kAppFolder;
        result.source = Source::Home;
    }
    return result;
}

DataDir::Resolution DataDir::Resolve(int argc, const char* const* argv, const EnvLookup& env) {
    std::vector<std::string> args;
    // Starting at 1 skips the program name, and the null check ends the loop early if the array is
    // shorter than argc says.
    for (int i = 1; i < argc && argv[i]; ++i)
        args.emplace_back(argv[i]);
    return Resolve(args, env);
}

std::optional<std::filesystem::path> DataDir::Create(const Resolution& resolution, FileSystem& fs) {
    // Logged before the source is checked, so an unusable flag is reported even when no folder is
    // found.
    if (!resolution.warning.empty()) Log::Warning(resolution.warning);
    if (resolution.source == Source::None) {
        Log::Error("No folder for saved data: pass --data-dir or set CHECKPOINT_DATA_DIR or HOME");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(resolution.path, error);
    // If the absolute path cannot be worked out, the path is tried as given; the error is cleared
    // so that a later message tells only of the creation.
    if (error) path = resolution.path;
    error.clear();
    if (!fs.CreateDirectories(path, error)) {
        Log::Error("Cannot create the data folder " + path.string() + ": " + error.message());
        return std::nullopt;
    }
    Log::Info("Data folder " + path.string() + " (from " + std::string(SourceName(resolution.source)) + ")");
    return path;
}

DataDir::EnvLookup DataDir::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        // Copied into a string at once, because a later change to the environment may invalidate
        // the pointer from getenv.
        return std::string(value);
    };
}

std::string_view DataDir::SourceName(Source source) {
    switch (source) {
        case Source::CommandLine:
            return "--data-dir";
        case Source::Environment:
            return "CHECKPOINT_DATA_DIR";
        case Source::XdgDataHome:
            return "XDG_DATA_HOME";
        case Source::Home:
            return "HOME";
        case Source::None:
            return "nowhere";
    }
    // Reached only by a value outside the enumerators, which the switch above handles one by one.
    return "nowhere";
}

}  // namespace engine

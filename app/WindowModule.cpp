/*
 * Finds, loads and checks the library that holds the window run modes. The first call to Modes
 * goes through the places in order, loads the first file that exists and accepts its table only if
 * the version matches; later calls repeat that answer, good or bad. Without the module's macro,
 * Modes just reports an error.
 */
#include "app/WindowModule.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/DynamicLibrary.h"

namespace {

#ifdef CHECKPOINT_WINDOW_MODULE
// Beside the executable in a build folder, in the library folder of an install.
std::vector<std::filesystem::path> Places() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // No places at all makes Open report the module missing, with an empty list of paths.
    if (error) return {};
    const std::filesystem::path folder = exe.parent_path();
    return {folder / CHECKPOINT_WINDOW_MODULE,
            (folder / CHECKPOINT_WINDOW_MODULE_DIR / CHECKPOINT_WINDOW_MODULE).lexically_normal()};
}

const WindowModes* Load(const std::filesystem::path& path, std::string& error) {
    // Kept mapped for the life of the process: the game's objects run the module's code until it ends.
    std::string why;
    const std::optional<engine::DynamicLibrary> module =
        engine::DynamicLibrary::Open(path, engine::DynamicLibrary::Lifetime::Process, why);
    if (!module) {
        error = "the window module does not load: " + why;
        return nullptr;
    }
    using Entry = const WindowModes* (*)();
    Entry entry = nullptr;
    const WindowModes* modes = module->Bind("CheckpointWindowModes", entry, why) ? entry() : nullptr;
    // The null checks come first because a std::string cannot be made from a null version.
    if (!modes || !modes->version || std::string(modes->version) != CHECKPOINT_VERSION) {
        error = "the window module " + path.string() + " is not this build's";
        return nullptr;
    }
    return modes;
}

const WindowModes* Open(std::string& error) {
    std::string looked;
    for (const std::filesystem::path& path : Places()) {
        std::error_code missing;
        // The first file found decides: if it does not load, the next place is not tried and its
        // error stands.
        if (std::filesystem::exists(path, missing)) return Load(path, error);
        looked += (looked.empty() ? "" : ", ") + path.string();
    }
    error = "the window module is missing (looked for " + looked + ")";
    return nullptr;
}
#endif

}  // namespace

const WindowModes* WindowModule::Modes(std::string& error) {
#ifdef CHECKPOINT_WINDOW_MODULE
    // Declared before modes, whose initializer fills it, and kept so that later callers get the
    // same reason without another attempt.
    static std::string failure;
    static const WindowModes* const modes = Open(failure);
    if (!modes) error = failure;
    return modes;
#else
    error = "built without the desktop backend";
    return nullptr;
#endif
}

bool WindowModule::Built() {
#ifdef CHECKPOINT_WINDOW_MODULE
    return true;
#else
    return false;
#endif
}

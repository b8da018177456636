#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

#ifdef CHECKPOINT_WINDOW_MODULE
// Beside the executable in a build folder, in the library folder of an install.
std::vector<std::filesystem::path> Places() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = exe.parent_path();
    return {folder / CHECKPOINT_WINDOW_MODULE,
            (folder / CHECKPOINT_WINDOW_MODULE_DIR / CHECKPOINT_WINDOW_MODULE).lexically_normal()};
}

const WindowModes* Load(const std::filesystem::path& path, std::string& error) {
    // Never closed: the game's objects hold the module's code until the process ends.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = "the window module does not load: " + std::string(dlerror());
        return nullptr;
    }
    using Entry = const WindowModes* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(module, "CheckpointWindowModes"));
    const WindowModes* modes = entry ? entry() : nullptr;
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

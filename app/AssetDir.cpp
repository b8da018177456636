/*
 * Returns the first asset folder that its sources offer, testing for existence only the paths
 * built from the executable and returning the others as given.
 */
#include "app/AssetDir.h"

#include <cstdlib>
#include <system_error>

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path FindAssetDir(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("CHECKPOINT_ASSETS"); env && *env) return env;

    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        // For /opt/game/bin/checkpoint this tries /opt/game/bin/assets, /opt/game/assets and
        // /opt/game/share/checkpoint/assets, in that order.
        for (const auto& candidate :
             {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets",
              exe.parent_path().parent_path() / "share" / "checkpoint" / "assets"})
            if (IsFolder(candidate)) return candidate;
    }
    return CHECKPOINT_ASSET_DIR;
}

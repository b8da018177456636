// The preference file: whatever bytes are on disk, the store loads (keeping a damaged file aside),
// never crashes, and saves what it holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("checkpoint-fuzz-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json", std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));

    engine::LogCapture quiet;
    engine::PosixFileSystem fs;
    engine::PrefStore store(fs, dir);
    store.SetInt("fuzz", 1);
    store.Save();
    return 0;
}

/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it with the
 * object.
 */
#include "bench/support/ScratchDir.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

ScratchDir::ScratchDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("checkpoint-bench-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A killed process with the same pid may have left this folder behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

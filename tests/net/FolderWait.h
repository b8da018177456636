#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

// Waiting on what other processes write into a folder, without sleeping: the condition is looked at
// again each time the kernel reports a change to the folder's files, until it holds or the patience
// runs out.
class FolderWait {
  public:
    FolderWait() = delete;

    // Whether `done` came to hold within `patience`.
    static bool Until(const std::filesystem::path& folder, const std::function<bool()>& done,
                      std::chrono::milliseconds patience);
};

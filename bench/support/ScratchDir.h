#pragma once

#include <filesystem>
#include <string>

// A data folder of its own for one measured run, removed again afterwards, so every run starts as a
// first launch and runs never share saves.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& tag);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

#pragma once

#include <filesystem>

// Every change to the files of one folder (created, written, closed after writing, renamed in or
// out, removed), as the kernel reports it, counted.
class FolderWatch {
  public:
    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool watching() const { return watch_ >= 0; }
    int fd() const { return fd_; }
    // The changes reported since the last call; never blocks.
    int Drain();

  private:
    int fd_ = -1;
    int watch_ = -1;
};

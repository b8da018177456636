/*
 * Implements the file interface with a plain descriptor as the Handle, so the object itself holds
 * no state between calls.
 */
#pragma once

#include "engine/platform/FileSystem.h"

namespace engine {

// The real disk, through POSIX calls, retrying those a signal interrupted.
class PosixFileSystem final : public FileSystem {
  public:
    Handle OpenForWrite(const std::filesystem::path& path, std::error_code& error) override;
    std::size_t Write(Handle file, std::string_view bytes, std::error_code& error) override;
    bool SyncFile(Handle file, std::error_code& error) override;
    bool Close(Handle file, std::error_code& error) override;
    bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                std::error_code& error) override;
    // A filesystem that answers EINVAL because it cannot sync directories counts as success.
    bool SyncDirectory(const std::filesystem::path& dir, std::error_code& error) override;
    std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::error_code& error) override;
    // Follows links, so a link whose target is missing counts as absent, while Remove unlinks the
    // link itself.
    bool Exists(const std::filesystem::path& path, std::error_code& error) override;
    bool Remove(const std::filesystem::path& path, std::error_code& error) override;
    bool CreateDirectories(const std::filesystem::path& dir, std::error_code& error) override;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The handful of file calls a durable save is made of, behind an interface so tests can make any one of
// them fail, or cut the power between two of them. Every call reports failure through `error` and never
// throws.
class FileSystem {
  public:
    using Handle = int;
    static constexpr Handle kInvalidHandle = -1;

    virtual ~FileSystem() = default;

    // Creates a new file, ready for writing. Fails when anything already stands at the path: the
    // caller removes what it means to replace, so nothing planted there is followed, truncated or
    // waited on.
    virtual Handle OpenForWrite(const std::filesystem::path& path, std::error_code& error) = 0;
    // May write fewer bytes than asked; returns how many reached the file.
    virtual std::size_t Write(Handle file, std::string_view bytes, std::error_code& error) = 0;
    virtual bool SyncFile(Handle file, std::error_code& error) = 0;
    // Releases the handle even when it reports an error.
    virtual bool Close(Handle file, std::error_code& error) = 0;
    // Atomically replaces `to` when it exists.
    virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::error_code& error) = 0;
    // Makes renames and new names inside `dir` survive a power cut.
    virtual bool SyncDirectory(const std::filesystem::path& dir, std::error_code& error) = 0;
    // Fails with file_too_large rather than reading more than `maxBytes`.
    virtual std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                std::error_code& error) = 0;
    // False with no error when the path is absent; false with an error when that cannot be told.
    virtual bool Exists(const std::filesystem::path& path, std::error_code& error) = 0;
    // Succeeds when the file is gone afterwards, including when it was never there.
    virtual bool Remove(const std::filesystem::path& path, std::error_code& error) = 0;
    virtual bool CreateDirectories(const std::filesystem::path& dir, std::error_code& error) = 0;

    // Write until every byte is out, since Write is allowed to stop short.
    bool WriteAll(Handle file, std::string_view bytes, std::error_code& error);
};

}  // namespace engine

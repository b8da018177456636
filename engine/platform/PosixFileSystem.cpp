#include "engine/platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int SyncRetrying(int fd) {
    int rc;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// Linux releases the descriptor even when close is interrupted, so retrying could close a
// descriptor another thread has just been handed.
bool CloseOnce(int fd, std::error_code& error) {
    if (::close(fd) == 0 || errno == EINTR) return true;
    error = LastError();
    return false;
}

}  // namespace

FileSystem::Handle PosixFileSystem::OpenForWrite(const std::filesystem::path& path, std::error_code& error) {
    // Only a file of our own making: a link planted at a temporary's name would have the save
    // overwrite whatever it points to, outside the data folder, and a FIFO would block the open.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0) error = LastError();
    return fd < 0 ? kInvalidHandle : fd;
}

std::size_t PosixFileSystem::Write(Handle file, std::string_view bytes, std::error_code& error) {
    ssize_t written;
    do {
        written = ::write(file, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        error = LastError();
        return 0;
    }
    return static_cast<std::size_t>(written);
}

bool PosixFileSystem::SyncFile(Handle file, std::error_code& error) {
    if (SyncRetrying(file) == 0) return true;
    error = LastError();
    return false;
}

bool PosixFileSystem::Close(Handle file, std::error_code& error) {
    return CloseOnce(file, error);
}

bool PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                             std::error_code& error) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    error = LastError();
    return false;
}

bool PosixFileSystem::SyncDirectory(const std::filesystem::path& dir, std::error_code& error) {
    const int fd = OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    // Some filesystems cannot sync a directory at all; their renames are as durable as they get.
    const bool synced = SyncRetrying(fd) == 0 || errno == EINVAL;
    if (!synced) error = LastError();
    std::error_code closeError;
    CloseOnce(fd, closeError);
    return synced;
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                     std::error_code& error) {
    // Non-blocking, so a FIFO at the name cannot hold the game waiting for a writer that never comes;
    // only a regular file is read at all.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        error = LastError();
        return std::nullopt;
    }
    std::string contents;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = ::fstat(fd, &info) != 0 ? LastError() : std::make_error_code(std::errc::invalid_argument);
        std::error_code ignored;
        CloseOnce(fd, ignored);
        return std::nullopt;
    }
    if (info.st_size > 0) {
        if (static_cast<std::size_t>(info.st_size) > maxBytes) {
            error = std::make_error_code(std::errc::file_too_large);
            std::error_code ignored;
            CloseOnce(fd, ignored);
            return std::nullopt;
        }
        contents.reserve(static_cast<std::size_t>(info.st_size));
    }
    // Read to the end rather than trusting the size: the file may be growing, or be a pipe.
    char buffer[64 * 1024];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = LastError();
            break;
        }
        if (got == 0) break;
        if (contents.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = std::make_error_code(std::errc::file_too_large);
            break;
        }
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    std::error_code ignored;
    CloseOnce(fd, ignored);
    if (error) return std::nullopt;
    return contents;
}

bool PosixFileSystem::Exists(const std::filesystem::path& path, std::error_code& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return true;
    if (errno != ENOENT && errno != ENOTDIR) error = LastError();
    return false;
}

bool PosixFileSystem::Remove(const std::filesystem::path& path, std::error_code& error) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    error = LastError();
    return false;
}

bool PosixFileSystem::CreateDirectories(const std::filesystem::path& dir, std::error_code& error) {
    std::error_code created;
    std::filesystem::create_directories(dir, created);
    if (std::filesystem::is_directory(dir, error)) return true;
    if (!error) error = created ? created : std::make_error_code(std::errc::not_a_directory);
    return false;
}

}  // namespace engine

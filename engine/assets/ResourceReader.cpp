/*
 * Reads a whole regular file into memory in pieces of at most 1 MiB, and separately names the
 * cause of a failed read from the file's status alone. The reader's nullopt carries no reason, so
 * the cause is asked for afterwards and describes the path as it is by then.
 */
#include "engine/assets/ResourceReader.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine {

namespace {
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
}

std::optional<std::vector<std::byte>> ReadResourceFile(const std::filesystem::path& path,
                                                       const std::stop_token& stop) {
    std::error_code error;
    // Asked before opening, since opening a FIFO could block. An error also makes this false.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;

    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // An empty file skips the loop and yields an empty vector, not nullopt. A file of 2.5 MiB
    // takes three reads, with a stop check before each.
    while (done < bytes.size()) {
        if (stop.stop_requested()) return std::nullopt;
        std::size_t chunk = std::min(kChunkBytes, bytes.size() - done);
        in.read(reinterpret_cast<char*>(bytes.data() + done), std::streamsize(chunk));
        // A file that shrank while being read is as good as unreadable.
        if (std::size_t(in.gcount()) != chunk) return std::nullopt;
        done += chunk;
    }
    return bytes;
}

std::string WhyUnreadable(const std::filesystem::path& path) {
    std::error_code error;
    // Does not follow a link in the last part, so a link to itself gets past this step and is
    // named by the status() call below.
    const std::filesystem::file_status link = std::filesystem::symlink_status(path, error);
    if (error || !std::filesystem::exists(link)) return "missing";
    const std::filesystem::file_status target = std::filesystem::status(path, error);
    if (error == std::errc::too_many_symbolic_link_levels) return "a symlink loop";
    if (error) return "missing";
    if (std::filesystem::is_directory(target)) return "a directory";
    if (!std::filesystem::is_regular_file(target)) return "not a regular file";
    return "cannot be read";
}

}  // namespace engine

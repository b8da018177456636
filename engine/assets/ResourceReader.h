#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace engine {

// Fetches the bytes of one file, nullopt when there is no readable file at that path. Resources calls it
// on the main thread for synchronous loads and on its worker for asynchronous ones, so it must be safe to
// call from both. A long read should give up (nullopt) once `stop` is requested: that is how shutting the
// world down stays prompt.
using ResourceReader = std::function<std::optional<std::vector<std::byte>>(const std::filesystem::path& path,
                                                                           const std::stop_token& stop)>;

// The reader used unless another is set: a regular file from disk, read in chunks so a stop request is
// noticed during a large one.
std::optional<std::vector<std::byte>> ReadResourceFile(const std::filesystem::path& path,
                                                       const std::stop_token& stop);
// Why nothing could be read at `path`, in a few words for a log line: "missing", "a directory", "a
// symlink loop", "not a regular file" or "cannot be read". Never opens the path, so a FIFO cannot hang it.
std::string WhyUnreadable(const std::filesystem::path& path);

}  // namespace engine

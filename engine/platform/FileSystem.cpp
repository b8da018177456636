#include "engine/platform/FileSystem.h"

namespace engine {

bool FileSystem::WriteAll(Handle file, std::string_view bytes, std::error_code& error) {
    while (!bytes.empty()) {
        error.clear();
        const std::size_t written = Write(file, bytes, error);
        if (error) return false;
        // A write that moves nothing and reports nothing would spin forever.
        if (written == 0) {
            error = std::make_error_code(std::errc::io_error);
            return false;
        }
        bytes.remove_prefix(written < bytes.size() ? written : bytes.size());
    }
    return true;
}

}  // namespace engine

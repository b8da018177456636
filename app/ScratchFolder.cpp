/*
 * Makes a uniquely named temporary folder and removes it on destruction; path_ stays empty when it
 * could not be made.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>
#include <vector>

ScratchFolder::ScratchFolder(const char* prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path_ = name.data();
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

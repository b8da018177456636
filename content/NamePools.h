#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// The patients' first-name pools, kept as text files under names/ in the game's assets ("male" and
// "female"), one name a line; blank lines and lines starting with '#' are skipped.
class NamePools {
  public:
    // Far more than any pool needs; a bigger file is not a list of names.
    static constexpr size_t kMaxBytes = 64 * 1024;

    NamePools() = delete;

    static std::vector<std::string> Parse(std::string_view text);
    // From the game's assets folder only. A missing, unreadable, oversized or empty pool is empty, and
    // a warning names its file.
    static std::vector<std::string> Load(engine::Resources& resources, std::string_view pool);
};

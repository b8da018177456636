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
    NamePools() = delete;

    static std::vector<std::string> Parse(std::string_view text);
    // Through the resource loader first, so a packaged build finds its copy; a build run from its
    // tree falls back to the source assets. An unreadable pool is empty.
    static std::vector<std::string> Load(engine::Resources& resources, std::string_view pool);
};

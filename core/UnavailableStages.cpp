/*
 * Looks up unplayable stages in a map ordered by number, so Levels comes out ascending.
 */
#include "core/UnavailableStages.h"

std::string UnavailableStages::File(int level) const {
    // find, unlike operator[], adds no entry for a playable stage.
    const auto found = files_.find(level);
    return found == files_.end() ? std::string() : found->second;
}

std::vector<int> UnavailableStages::Levels() const {
    std::vector<int> levels;
    for (const auto& [level, file] : files_)
        levels.push_back(level);
    return levels;
}

std::string UnavailableStages::Notice(int level, const std::string& file) {
    return "Stage " + std::to_string(level) + " could not be loaded\n(" + file + ")";
}

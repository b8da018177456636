#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The player's progress as a data folder's preference file holds it, read straight from the file:
// the file is only ever replaced whole, so it is exactly what the last completed save flushed.
class SavedProgress {
  public:
    int money = 0;
    int latestLevel = 0;
    // The current virus and what it has been funded so far.
    int unlockable = 0;
    float funds = 0;
    // Best stars per stage, as the game reads them back ("SaveStar<i>").
    std::vector<int> stars;
    // The room items owned ("SaveSkin<category><variant>" set to 1).
    std::set<std::string> owned;

    // None, with the reason, when the file is missing or is not a complete preference file with the
    // saved record in it.
    static std::optional<SavedProgress> Read(const std::filesystem::path& file, std::string& problem);

    struct Item {
        int category = 0;
        int variant = 0;
        int price = 0;
    };

    // One line per value that is behind `earlier`; empty when everything stayed or moved forward.
    // Money may only have gone down by what the items bought since cost.
    std::vector<std::string> BehindOf(const SavedProgress& earlier) const;
    int SpentOnItemsSince(const SavedProgress& earlier) const;
    // The cheapest item not owned yet that the money covers.
    std::optional<Item> CheapestAffordable() const;
    static std::string ItemKey(int category, int variant);
    std::string Describe() const;
};

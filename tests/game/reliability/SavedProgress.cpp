/*
 * Reads a player's progress out of a preference file and compares two such readings to find
 * anything that was lost. Read passes the file through Entries, which checks its overall shape,
 * and Typed, which picks out one entry of an expected type, then combines the decoded user record
 * with the separate star and skin entries. The comparing methods work only on the fields Read
 * filled, and they share ItemKey so that shop items and owned entries are matched by the same
 * string.
 */
#include "tests/game/reliability/SavedProgress.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "room/ShopPrices.h"

namespace {

using Json = nlohmann::json;

constexpr const char* kStarKey = "SaveStar";
constexpr const char* kSkinKey = "SaveSkin";

std::optional<Json> Entries(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = "no preference file";
        return std::nullopt;
    }
    // With exceptions turned off, a truncated or malformed file gives a discarded value instead of
    // a throw, which the next check turns into a reported problem.
    Json document = Json::parse(in, nullptr, false);
    // The order matters: contains has to pass before the non-const operator[], which would
    // otherwise insert a null "values" member.
    if (document.is_discarded() || !document.is_object() || !document.contains("values") ||
        !document["values"].is_object()) {
        problem = "the preference file is not a complete preference file";
        return std::nullopt;
    }
    return document["values"];
}

// Gives the value only when the entry is an object whose declared type equals `type`. The JSON
// kind of the value itself is not checked here, so callers test it before calling get.
std::optional<Json> Typed(const Json& entries, const std::string& key, const char* type) {
    auto it = entries.find(key);
    if (it == entries.end() || !it->is_object() || it->value("type", "") != type || !it->contains("value"))
        return std::nullopt;
    return (*it)["value"];
}

}  // namespace

std::optional<SavedProgress> SavedProgress::Read(const std::filesystem::path& file, std::string& problem) {
    std::optional<Json> entries = Entries(file, problem);
    if (!entries) return std::nullopt;
    std::optional<Json> record = Typed(*entries, UserData::KEY, "string");
    UserData data;
    // Conditions run left to right, so get<std::string> is reached only for a value known to be a
    // string.
    if (!record || !record->is_string() || !UserData::FromJson(record->get<std::string>(), data)) {
        problem = "the saved record is missing or unreadable";
        return std::nullopt;
    }
    SavedProgress progress;
    progress.money = data.money;
    progress.latestLevel = data.latestLevel;
    progress.unlockable = data.unlockable;
    progress.funds = data.vaccinePercentage;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<Json> value = Typed(*entries, key, "int");
        // The loop also meets the user record and other non-integer entries; they are passed over,
        // not treated as errors.
        if (!value || !value->is_number_integer()) continue;
        // rfind with position 0 can match only at the start of the key, so this is a prefix test.
        if (key.rfind(kStarKey, 0) == 0) {
            size_t stage = std::stoul(key.substr(std::string(kStarKey).size()));
            // Entries may come in any order and leave gaps. With "SaveStar3" read first, the
            // vector grows to four elements, and stages 0 to 2 hold 0 until their own entries turn
            // up.
            if (progress.stars.size() <= stage) progress.stars.resize(stage + 1, 0);
            progress.stars[stage] = value->get<int>();
        } else if (key.rfind(kSkinKey, 0) == 0 && value->get<int>() == 1) {
            progress.owned.insert(key);
        }
    }
    return progress;
}

std::string SavedProgress::ItemKey(int category, int variant) {
    return kSkinKey + std::to_string(category) + std::to_string(variant);
}

// Adds up today's list price of each shop item that is owned now but was not owned in `earlier`.
// Items owned in both readings cost nothing here.
int SavedProgress::SpentOnItemsSince(const SavedProgress& earlier) const {
    int spent = 0;
    for (int category = 0; category < GameManager::kCategories; ++category) {
        const std::vector<int32_t>& prices = ShopPrices::For(category);
        for (size_t variant = 0; variant < prices.size(); ++variant) {
            const std::string key = ItemKey(category, int(variant));
            if (owned.count(key) && !earlier.owned.count(key)) spent += prices[variant];
        }
    }
    return spent;
}

std::optional<SavedProgress::Item> SavedProgress::CheapestAffordable() const {
    std::optional<Item> cheapest;
    for (int category = 0; category < GameManager::kCategories; ++category) {
        const std::vector<int32_t>& prices = ShopPrices::For(category);
        for (size_t variant = 0; variant < prices.size(); ++variant) {
            // An item priced at exactly the money held still counts as affordable.
            if (owned.count(ItemKey(category, int(variant))) || prices[variant] > money) continue;
            // The strict comparison keeps the first item found when prices tie, so the lowest
            // category, then the lowest variant, wins.
            if (!cheapest || prices[variant] < cheapest->price)
                cheapest = Item{category, int(variant), prices[variant]};
        }
    }
    return cheapest;
}

std::vector<std::string> SavedProgress::BehindOf(const SavedProgress& earlier) const {
    std::vector<std::string> behind;
    auto compare = [&behind](const std::string& what, int before, int now) {
        if (now < before)
            behind.push_back(what + " went back from " + std::to_string(before) + " to " +
                             std::to_string(now));
    };
    const int spent = SpentOnItemsSince(earlier);
    // Spending is added back before comparing. Going from 500 to 200 after buying a 300 item
    // compares 500 with 500 and reports nothing; 199 left would be reported as 500 to 499.
    compare("money, with " + std::to_string(spent) + " spent on new items,", earlier.money, money + spent);
    compare("the unlocked level", earlier.latestLevel, latestLevel);
    // Walks the earlier list, so a stage that has disappeared since counts as 0 stars, while
    // stages new to this reading are not looked at. The text numbers stages from 1, the vector
    // from 0.
    for (size_t i = 0; i < earlier.stars.size(); ++i)
        compare("the stars of stage " + std::to_string(i + 1), earlier.stars[i],
                i < stars.size() ? stars[i] : 0);
    for (const std::string& item : earlier.owned)
        if (!owned.count(item)) behind.push_back(item + " is no longer owned");
    return behind;
}

std::string SavedProgress::Describe() const {
    std::ostringstream text;
    int starTotal = 0;
    for (int s : stars)
        starTotal += s;
    text << "money " << money << ", level " << latestLevel << ", stars " << starTotal << ", items "
         << owned.size() << ", virus " << unlockable << " funded " << funds;
    return text.str();
}

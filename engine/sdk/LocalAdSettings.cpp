/*
 * Turns JSON text into ad settings and looks placements up by name. FromJson starts from a
 * default-built object and passes it to one reader per member; a reader writes its field only when
 * it finds a usable value, so anything absent or refused keeps its default. A bad member does not
 * stop the reading of the next one. Nothing is returned only when the text does not parse or its
 * root is not an object.
 */
#include "engine/sdk/LocalAdSettings.h"

#include <algorithm>
#include <string>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr JsonLimits kLimits{64 * 1024, 8};

void Warn(std::string_view key, std::string_view what) {
    Log::Warning("Ad stand-in settings: \"" + std::string(key) + "\" " + std::string(what));
}

// The number under `key` clamped to [low, high]; `value` untouched when absent or not a number.
void ReadNumber(const Json& document, std::string_view key, double low, double high, double& value) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if (!it->is_number()) {
        Warn(key, "is not a number; keeping the default");
        return;
    }
    double read = it->get<double>();
    double clamped = std::clamp(read, low, high);
    // The clamped value is stored as well as warned about: a "fill" of 1.5 is kept as 1.0, while
    // 0.9 passes unchanged and silently.
    if (clamped != read) Warn(key, "is out of range; clamped to " + std::to_string(clamped));
    value = clamped;
}

void ReadDevelopmentFill(const Json& document, LocalAdSettings& settings) {
    auto it = document.find("developmentFill");
    if (it == document.end()) return;
    // A value of another kind, such as true or 3, becomes an empty string and ends in the same
    // warning as an unknown word.
    std::string mode = it->is_string() ? it->get<std::string>() : std::string();
    if (mode == "normal") {
        settings.developmentFill = LocalAdSettings::DevelopmentFill::Normal;
    } else if (mode == "always") {
        settings.developmentFill = LocalAdSettings::DevelopmentFill::Always;
    } else if (mode == "never") {
        settings.developmentFill = LocalAdSettings::DevelopmentFill::Never;
    } else {
        Warn("developmentFill", "must be \"normal\", \"always\" or \"never\"; keeping normal");
    }
}

void ReadSeed(const Json& document, LocalAdSettings& settings) {
    auto it = document.find("seed");
    if (it == document.end()) return;
    // 1234 and 0 pass; -1, 1.5 and a quoted "7" warn and leave the seed unset.
    if (it->is_number_unsigned())
        settings.seed = it->get<unsigned long long>();
    else
        Warn("seed", "is not a whole number of zero or more; the fill rolls follow the game's seed");
}

// Only the name decides whether an entry is usable: it must be a string of 1 to kMaxNameLength
// bytes. An unusable reward name or amount leaves that field as AdPlacementInfo sets it, without a
// warning.
std::optional<AdPlacementInfo> ReadPlacement(const Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string()) return std::nullopt;
    AdPlacementInfo placement;
    placement.placementName = name->get<std::string>();
    if (placement.placementName.empty() || placement.placementName.size() > LocalAdSettings::kMaxNameLength)
        return std::nullopt;
    auto reward = entry.find("rewardName");
    if (reward != entry.end() && reward->is_string() &&
        reward->get<std::string>().size() <= LocalAdSettings::kMaxNameLength)
        placement.rewardName = reward->get<std::string>();
    auto amount = entry.find("rewardAmount");
    // The clamp runs in long long before the narrowing to int, so 5000000000 becomes 1000000
    // instead of overflowing, and -5 becomes 0. An amount of 2.5 is not an integer and is passed
    // over.
    if (amount != entry.end() && amount->is_number_integer())
        placement.rewardAmount =
            int(std::clamp<long long>(amount->get<long long>(), 0, LocalAdSettings::kMaxRewardAmount));
    return placement;
}

void ReadPlacements(const Json& document, LocalAdSettings& settings) {
    auto it = document.find("placements");
    if (it == document.end()) return;
    if (!it->is_array()) {
        Warn("placements", "is not a list; keeping the default placement");
        return;
    }
    // Gathered apart from the settings, so the default placement survives a list with no usable
    // entry. A list with at least one replaces the default outright rather than adding to it.
    std::vector<AdPlacementInfo> placements;
    for (const Json& entry : *it) {
        // Counts accepted entries, not those skipped, and is tested before the next one is read:
        // exactly 32 usable entries give no warning, and one more entry ends the loop.
        if (placements.size() == LocalAdSettings::kMaxPlacements) {
            Warn("placements", "has too many entries; the rest are ignored");
            break;
        }
        if (std::optional<AdPlacementInfo> placement = ReadPlacement(entry))
            placements.push_back(std::move(*placement));
        else
            Warn("placements", "has an entry without a usable name; skipped");
    }
    if (placements.empty()) {
        Warn("placements", "names no usable placement; keeping the default placement");
        return;
    }
    settings.placements = std::move(placements);
}

}  // namespace

std::optional<LocalAdSettings> LocalAdSettings::FromJson(std::string_view text) {
    std::optional<Json> document = ParseJson(text, kLimits);
    if (!document || !document->is_object()) return std::nullopt;
    LocalAdSettings settings;
    ReadNumber(*document, "fill", 0.0, 1.0, settings.fill);
    ReadNumber(*document, "loadDelaySeconds", 0.0, kMaxDelaySeconds, settings.loadDelaySeconds);
    // Unlike the load delays, this one cannot be zero: a 0 here is raised to 0.5.
    ReadNumber(*document, "retryDelaySeconds", kMinRetrySeconds, kMaxDelaySeconds,
               settings.retryDelaySeconds);
    ReadNumber(*document, "videoSeconds", kMinVideoSeconds, kMaxVideoSeconds, settings.videoSeconds);
    ReadNumber(*document, "endCardSeconds", 0.0, kMaxEndCardSeconds, settings.endCardSeconds);
    ReadNumber(*document, "interstitialFill", 0.0, 1.0, settings.interstitialFill);
    ReadNumber(*document, "interstitialLoadDelaySeconds", 0.0, kMaxDelaySeconds,
               settings.interstitialLoadDelaySeconds);
    ReadNumber(*document, "interstitialCloseAfterSeconds", 0.0, kMaxCloseAfterSeconds,
               settings.interstitialCloseAfterSeconds);
    ReadNumber(*document, "bannerFill", 0.0, 1.0, settings.bannerFill);
    ReadNumber(*document, "bannerLoadDelaySeconds", 0.0, kMaxDelaySeconds, settings.bannerLoadDelaySeconds);
    ReadDevelopmentFill(*document, settings);
    ReadSeed(*document, settings);
    ReadPlacements(*document, settings);
    return settings;
}

// The pointer leads into placements, so it holds only while that list is unchanged and the
// settings live. Null means an unknown name or an empty list. Names match exactly, and of two
// entries with the same name the first wins, since reading does not drop duplicates.
const AdPlacementInfo* LocalAdSettings::FindPlacement(std::string_view name) const {
    if (name.empty()) return placements.empty() ? nullptr : &placements.front();
    for (const AdPlacementInfo& placement : placements)
        if (placement.placementName == name) return &placement;
    return nullptr;
}

}  // namespace engine

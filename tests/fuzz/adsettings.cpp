// The ad stand-in's settings asset "AdMediationStandIn": any text gives settings inside their limits
// with at least one usable placement, or nothing when it is no JSON object; settings written back
// read the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/sdk/LocalAdSettings.h"

namespace {

using engine::LocalAdSettings;
using Json = nlohmann::ordered_json;

// Traps instead of using assert, which vanishes when NDEBUG is defined; the fuzzer records the
// trap as a crash with its input.
void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

// Both ends count as inside; NaN and the infinities are refused.
bool Within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Without a default case the compiler can warn when an enumerator has no name here. The trap after
// the switch stops a value that matches none of them.
std::string_view FillName(LocalAdSettings::DevelopmentFill fill) {
    switch (fill) {
        case LocalAdSettings::DevelopmentFill::Normal:
            return "normal";
        case LocalAdSettings::DevelopmentFill::Always:
            return "always";
        case LocalAdSettings::DevelopmentFill::Never:
            return "never";
    }
    __builtin_trap();
}

// Writes the settings back as JSON for FromJson to read. The ordered type keeps keys in insertion
// order, so equal settings give equal text, and the round trip can compare strings.
std::string Written(const LocalAdSettings& settings) {
    Json placements = Json::array();
    for (const engine::AdPlacementInfo& placement : settings.placements)
        placements.push_back({{"name", placement.placementName},
                              {"rewardName", placement.rewardName},
                              {"rewardAmount", placement.rewardAmount}});
    Json root = {{"fill", settings.fill},
                 {"loadDelaySeconds", settings.loadDelaySeconds},
                 {"retryDelaySeconds", settings.retryDelaySeconds},
                 {"videoSeconds", settings.videoSeconds},
                 {"endCardSeconds", settings.endCardSeconds},
                 {"developmentFill", std::string(FillName(settings.developmentFill))},
                 {"placements", placements}};
    // Written only when set, so that a missing seed stays missing after the second read instead of
    // turning into a number.
    if (settings.seed) root["seed"] = *settings.seed;
    return engine::DumpJson(root);
}

void CheckLimits(const LocalAdSettings& settings) {
    Expect(Within(settings.fill, 0, 1));
    Expect(Within(settings.loadDelaySeconds, 0, LocalAdSettings::kMaxDelaySeconds));
    Expect(Within(settings.retryDelaySeconds, LocalAdSettings::kMinRetrySeconds,
                  LocalAdSettings::kMaxDelaySeconds));
    Expect(
        Within(settings.videoSeconds, LocalAdSettings::kMinVideoSeconds, LocalAdSettings::kMaxVideoSeconds));
    Expect(Within(settings.endCardSeconds, 0, LocalAdSettings::kMaxEndCardSeconds));
    // Has to come before the next check, since front() on an empty list is undefined. An empty
    // name then stands for the first placement, compared by address.
    Expect(!settings.placements.empty() && settings.placements.size() <= LocalAdSettings::kMaxPlacements);
    Expect(settings.FindPlacement("") == &settings.placements.front());
    for (const engine::AdPlacementInfo& placement : settings.placements) {
        Expect(!placement.placementName.empty() &&
               placement.placementName.size() <= LocalAdSettings::kMaxNameLength);
        // Unlike the placement's name, the reward's name may be empty.
        Expect(placement.rewardName.size() <= LocalAdSettings::kMaxNameLength);
        Expect(placement.rewardAmount >= 0 && placement.rewardAmount <= LocalAdSettings::kMaxRewardAmount);
        const engine::AdPlacementInfo* found = settings.FindPlacement(placement.placementName);
        // Names may repeat, and a lookup must give the first match. With "a" at positions 0 and 2,
        // checking position 2 finds position 0: same name, earlier address. Both pointers lie in
        // the same vector, so comparing them is valid.
        Expect(found && found->placementName == placement.placementName && found <= &placement);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<LocalAdSettings> read = LocalAdSettings::FromJson(text);
    // Refusing the text is a valid outcome, so there is nothing further to check.
    if (!read) return 0;
    CheckLimits(*read);
    const std::string written = Written(*read);
    std::optional<LocalAdSettings> again = LocalAdSettings::FromJson(written);
    // Compares the first writing with the second, not with the input, whose spacing and key order
    // may differ from what Written produces. One read and write settles the form; another must not
    // change it, or a value was lost or altered on the way.
    Expect(again.has_value() && Written(*again) == written);
    return 0;
}

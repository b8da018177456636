#include "engine/sdk/LocalSdkSettings.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

constexpr JsonLimits kLimits{16 * 1024, 4};

void Warn(std::string_view key, std::string_view what) {
    Log::Warning("SDK stand-in settings: \"" + std::string(key) + "\" " + std::string(what));
}

// `value` must already hold its default, since each early return leaves it untouched. For an
// integer Number the JSON value must itself be an integer: 2.0 for "socialInitFrames" is refused,
// not rounded.
template <class Number>
void ReadNumber(const Json& document, std::string_view key, Number low, Number high, Number& value) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if (!it->is_number() || (std::is_integral_v<Number> && !it->is_number_integer())) {
        Warn(key, "is not a number of the right kind; keeping the default");
        return;
    }
    // Clamping happens in double, before the conversion to Number, so a value too large for int is
    // brought into range first: 1000 frames becomes 600, with a warning.
    const double read = it->get<double>();
    const double clamped = std::clamp(read, double(low), double(high));
    if (clamped != read) Warn(key, "is out of range; clamped");
    value = Number(clamped);
}

void ReadStatus(const Json& document, LocalSdkSettings& settings) {
    auto it = document.find("analyticsStatus");
    if (it == document.end()) return;
    // The string check comes first because get<std::string>() throws on other JSON types; a
    // non-string and an unknown name end in the same warning.
    std::optional<DependencyStatus> status =
        it->is_string() ? ParseDependencyStatus(it->get<std::string>()) : std::nullopt;
    if (status)
        settings.analyticsStatus = *status;
    else
        Warn("analyticsStatus", "is not a status name; keeping Available");
}

void ReadFlag(const Json& document, std::string_view key, bool& value) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if (it->is_boolean())
        value = it->get<bool>();
    else
        Warn(key, "is not true or false; keeping the default");
}

}  // namespace

std::optional<LocalSdkSettings> LocalSdkSettings::FromJson(std::string_view text) {
    std::optional<Json> document = ParseJson(text, kLimits);
    if (!document || !document->is_object()) return std::nullopt;
    LocalSdkSettings settings;
    ReadNumber(*document, "analyticsCheckSeconds", 0.0, kMaxCheckSeconds, settings.analyticsCheckSeconds);
    ReadStatus(*document, settings);
    ReadNumber(*document, "socialInitFrames", 1, kMaxInitFrames, settings.socialInitFrames);
    ReadFlag(*document, "socialInitSucceeds", settings.socialInitSucceeds);
    return settings;
}

LocalSdkSettings LocalSdkSettings::Load(World& world) {
    std::shared_ptr<const TextAsset> asset = world.Get<Resources>().Load<TextAsset>(kPath);
    // A missing asset gives the defaults silently; only one that exists but cannot be read is
    // logged.
    if (!asset) return {};
    std::optional<LocalSdkSettings> read = FromJson(asset->text());
    if (!read) Log::Warning("SDK stand-in settings: \"" + std::string(kPath) + "\" is not a JSON object");
    return read.value_or(LocalSdkSettings{});
}

}  // namespace engine

/*
 * Turns the player's record into JSON and back, and repairs it on the way in. Load picks one of
 * three routes: defaults for a new player, the parsed text, or Recover, which tries the store's
 * last good copy and then the per-entry keys. Whichever route supplied the record, Sanitize runs
 * last, so callers of Load get values within their limits. FromJson by itself checks only types
 * and what the field's type can hold.
 */
#include "core/UserData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/KOZ.h"
#include "engine/platform/Json.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"

namespace {

// The JSON library keeps a parsed non-negative integer as unsigned 64-bit. It is compared as
// unsigned first, because a value above the signed maximum would turn negative in the int64_t read
// below. For an int32_t field, 3000000000 is refused.
template <class T>
bool InRange(const nlohmann::ordered_json& number) {
    if (number.is_number_unsigned()) return number.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max());
    const int64_t value = number.get<int64_t>();
    return value >= int64_t(std::numeric_limits<T>::min()) && value <= int64_t(std::numeric_limits<T>::max());
}

// Leaves the field as it was when the key is absent or the type does not match, so the caller's
// defaults show through. Matching is strict: 1 is not taken for a bool, nor 2.0 for an integer.
template <class T>
void Read(const nlohmann::ordered_json& object, const char* key, T& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else if constexpr (std::is_floating_point_v<T>) {
        // A number past the field's range would read as infinity, which saves as null and reads back
        // as nothing: the field keeps its default instead, the same on every read.
        if (!it->is_number()) return;
        const double value = it->get<double>();
        if (std::isfinite(value) && std::fabs(value) <= double(std::numeric_limits<T>::max()))
            field = static_cast<T>(value);
    } else if (it->is_number_integer()) {
        // Likewise a whole number past the field's range keeps the default rather than wrapping
        // round to some other amount of money or level.
        if (InRange<T>(*it)) field = it->get<T>();
    }
}

// The per-entry keys are only written once the first run has been set up; with any of them
// present, writing the first-run values again would wipe the player's rooms and stars.
bool SeenBefore(const engine::PrefStore::Values& values) {
    return values.count("SaveEquip0") || values.count("SaveSkin00") || values.count("SaveStar0");
}

// Both ends are allowed values. The warning is built before the field is overwritten, because it
// quotes the old value.
template <class T>
void Keep(T& field, T low, T high, const char* name) {
    if (field >= low && field <= high) return;
    const T kept = std::clamp(field, low, high);
    std::ostringstream line;
    line << "Saved \"" << name << "\" of " << field << " is out of range; using " << kept;
    KOZ::LogWarning(line.str());
    field = kept;
}

}  // namespace

std::string UserData::ToJson() const {
    // ordered_json writes keys in the order they are first assigned, so moving a line here changes
    // the saved text.
    nlohmann::ordered_json j;
    j["sound"] = sound;
    j["vibrate"] = vibrate;
    j["BGM"] = BGM;
    j["money"] = money;
    j["stage"] = stage;
    j["level"] = level;
    j["latestLevel"] = latestLevel;
    j["unlockable"] = unlockable;
    j["vaccinePercentage"] = vaccinePercentage;
    j["isSwipeTutorial"] = isSwipeTutorial;
    j["isTapTutorial"] = isTapTutorial;
    j["isCelciusTutorial"] = isCelciusTutorial;
    j["isFirst"] = isFirst;
    j["newVirus"] = newVirus;
    j["newVaccine"] = newVaccine;
    j["saveStar"] = saveStar;
    return engine::DumpJson(j);
}

bool UserData::FromJson(const std::string& text, UserData& out) {
    auto parsed = engine::ParseJson(text);
    // Returns before anything is assigned, so a failed read leaves the caller's record untouched.
    if (!parsed || !parsed->is_object()) return false;
    const auto& j = *parsed;
    Read(j, "sound", out.sound);
    Read(j, "vibrate", out.vibrate);
    Read(j, "BGM", out.BGM);
    Read(j, "money", out.money);
    Read(j, "stage", out.stage);
    Read(j, "level", out.level);
    Read(j, "latestLevel", out.latestLevel);
    Read(j, "unlockable", out.unlockable);
    Read(j, "vaccinePercentage", out.vaccinePercentage);
    Read(j, "isSwipeTutorial", out.isSwipeTutorial);
    Read(j, "isTapTutorial", out.isTapTutorial);
    Read(j, "isCelciusTutorial", out.isCelciusTutorial);
    Read(j, "isFirst", out.isFirst);
    Read(j, "newVirus", out.newVirus);
    Read(j, "newVaccine", out.newVaccine);
    auto stars = j.find("saveStar");
    if (stars != j.end() && stars->is_array()) {
        std::vector<int32_t> list;
        for (const auto& s : *stars)
            if (s.is_number_integer() && InRange<int32_t>(s)) list.push_back(s.get<int32_t>());
        // The saved list replaces the zero-filled default as a whole, so its length comes from the
        // text and need not be TOTAL_STAGE.
        out.saveStar = std::move(list);
    }
    return true;
}

void UserData::Save() const {
    engine::PrefStore& store = engine::Preferences::Current();
    store.SetString(KEY, ToJson());
    store.Save();
}

UserData UserData::Load() {
    engine::PrefStore& store = engine::Preferences::Current();
    UserData data;
    if (!store.HasKey(KEY)) {
        // Without the per-entry keys a missing record means a new player, who gets the defaults
        // and no error line.
        data = SeenBefore(store.values()) ? Recover("is missing") : data;
    } else if (!std::holds_alternative<std::string>(store.values().find(KEY)->second)) {
        data = Recover("is not text");
    } else if (const std::string text = store.GetString(KEY); !text.empty() && !FromJson(text, data)) {
        // The raw text is set aside before Recover writes over "_data"; the Save in Recover then
        // flushes both entries. Empty text does not come here and simply keeps the defaults.
        store.SetString(DAMAGED_KEY, text);
        data = Recover(std::string("could not be read (kept under \"") + DAMAGED_KEY + "\")");
    }
    data.Sanitize();
    return data;
}

UserData UserData::Recover(const std::string& why) {
    engine::PrefStore& store = engine::Preferences::Current();
    UserData data;
    const std::optional<engine::PrefStore::Values> lastGood = store.LastGoodValues();
    // The default-made iterator only fills the gap when there is no copy; the test of lastGood
    // below keeps it from being compared. The text pointer points into lastGood, which must
    // therefore outlive the parse.
    const auto previous = lastGood ? lastGood->find(KEY) : engine::PrefStore::Values::const_iterator();
    const std::string* text =
        lastGood && previous != lastGood->end() ? std::get_if<std::string>(&previous->second) : nullptr;
    if (text && !text->empty() && FromJson(*text, data)) {
        KOZ::LogError("Saved progress under \"_data\" " + why + "; restored it from the last good copy");
    } else {
        data = RebuildFromEntries();
        KOZ::LogError("Saved progress under \"_data\" " + why +
                      "; rebuilt it from the stars and rooms saved beside it");
    }
    // Written back at once, so the next save cannot turn the last good copy into the unusable one.
    store.SetString(KEY, data.ToJson());
    store.Save();
    return data;
}

UserData UserData::RebuildFromEntries() {
    engine::PrefStore& store = engine::Preferences::Current();
    UserData data;
    if (!SeenBefore(store.values())) return data;
    // Money, settings and the star list keep their defaults; just this flag and the two level
    // fields are worked out from the entries.
    data.isFirst = false;
    int highestStarred = 0;
    for (int i = 0; i < Const::TOTAL_STAGE; ++i)
        if (store.GetInt("SaveStar" + std::to_string(i), 0) > 0) highestStarred = i + 1;
    // The highest starred stage counts, whatever gaps lie below it: stars under SaveStar0 and
    // SaveStar2 alone give highestStarred 3 and latestLevel 4. With the last stage starred,
    // latestLevel is TOTAL_STAGE + 1, which is no playable stage, so level goes back to 1.
    data.latestLevel = highestStarred + 1;
    data.level = data.latestLevel > Const::TOTAL_STAGE ? 1 : data.latestLevel;
    return data;
}

void UserData::Sanitize() {
    Keep(money, 0, std::numeric_limits<int32_t>::max(), "money");
    // Equal ends leave 1 as the sole valid value.
    Keep(stage, 1, 1, "stage");
    Keep(level, 1, Const::TOTAL_STAGE, "level");
    // Any value past the last stage means all are passed; the counter stops short of running over.
    Keep(latestLevel, 1, std::numeric_limits<int32_t>::max(), "latestLevel");
    Keep(unlockable, 0, kVirusCount, "unlockable");
    Keep(vaccinePercentage, 0.0f, std::numeric_limits<float>::max(), "vaccinePercentage");
}

#include "core/UserData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/KOZ.h"
#include "engine/platform/Json.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"

namespace {

template <class T>
bool InRange(const nlohmann::ordered_json& number) {
    if (number.is_number_unsigned()) return number.get<uint64_t>() <= uint64_t(std::numeric_limits<T>::max());
    const int64_t value = number.get<int64_t>();
    return value >= int64_t(std::numeric_limits<T>::min()) && value <= int64_t(std::numeric_limits<T>::max());
}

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

}  // namespace

std::string UserData::ToJson() const {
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
    std::string text = store.GetString(KEY, "");
    UserData data;
    if (text.empty()) return data;
    if (FromJson(text, data)) return data;

    store.SetString(DAMAGED_KEY, text);
    store.DeleteKey(KEY);
    store.Save();
    KOZ::LogError(std::string("Saved progress under \"_data\" could not be read; kept it under \"") +
                  DAMAGED_KEY + "\" and rebuilt it from the stars and rooms saved beside it");
    return Recover();
}

UserData UserData::Recover() {
    engine::PrefStore& store = engine::Preferences::Current();
    UserData data;
    // The per-entry keys are only written once the first run has been set up; with any of them
    // present, writing the first-run values again would wipe the player's rooms and stars.
    bool seenBefore = store.HasKey("SaveEquip0") || store.HasKey("SaveSkin00") || store.HasKey("SaveStar0");
    if (!seenBefore) return data;
    data.isFirst = false;
    int highestStarred = 0;
    for (int i = 0; i < Const::TOTAL_STAGE; ++i)
        if (store.GetInt("SaveStar" + std::to_string(i), 0) > 0) highestStarred = i + 1;
    data.latestLevel = highestStarred + 1;
    data.level = data.latestLevel > Const::TOTAL_STAGE ? 1 : data.latestLevel;
    return data;
}

/*
 * Maps booleans and doubles onto the integer and string entries of the current preference store.
 * Neither setter calls the store's Save, so flushing is left to the caller.
 */
#include "core/PlayerPrefsExt.h"

#include <charconv>
#include <system_error>

#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"

void PlayerPrefsExt::SetBool(const std::string& name, bool booleanValue) {
    engine::Preferences::Current().SetInt(name, booleanValue ? 1 : 0);
}

bool PlayerPrefsExt::GetBool(const std::string& name) {
    // Any stored integer other than 1 reads as false, and so does a missing key.
    return engine::Preferences::Current().GetInt(name, 0) == 1;
}

bool PlayerPrefsExt::GetBool(const std::string& name, bool defaultValue) {
    engine::PrefStore& store = engine::Preferences::Current();
    if (!store.HasKey(name)) return defaultValue;
    return store.GetInt(name, 0) == 1;
}

void PlayerPrefsExt::SetDouble(const std::string& key, double value) {
    engine::Preferences::Current().SetString(key, DoubleToString(value));
}

double PlayerPrefsExt::GetDouble(const std::string& key, double defaultValue) {
    return StringToDouble(engine::Preferences::Current().GetString(key, DoubleToString(defaultValue)));
}

double PlayerPrefsExt::GetDouble(const std::string& key) {
    return GetDouble(key, 0);
}

std::string PlayerPrefsExt::DoubleToString(double target) {
    // The shortest form of a double needs at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, target);
    return std::string(buffer, result.ptr);
}

double PlayerPrefsExt::StringToDouble(const std::string& target) {
    if (target.empty()) return 0;
    double value = 0;
    const char* begin = target.data();
    // from_chars rejects a leading plus, so "+2.5" needs this step to read as 2.5.
    if (*begin == '+') ++begin;
    auto result = std::from_chars(begin, target.data() + target.size(), value);
    // Text beyond a double's range, such as "1e999", also gives 0.
    return result.ec == std::errc() ? value : 0;
}

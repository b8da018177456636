#pragma once

#include <string>

// Typed helpers over the preference store: booleans as integers 1/0, doubles as exact decimal text.
class PlayerPrefsExt {
  public:
    PlayerPrefsExt() = delete;

    static void SetBool(const std::string& name, bool booleanValue);
    static bool GetBool(const std::string& name);
    static bool GetBool(const std::string& name, bool defaultValue);
    static void SetDouble(const std::string& key, double value);
    static double GetDouble(const std::string& key, double defaultValue);
    static double GetDouble(const std::string& key);
    // The shortest decimal text that reads back to exactly the same double.
    static std::string DoubleToString(double target);
    // 0 for empty text or text that is not a number.
    static double StringToDouble(const std::string& target);
};

#pragma once

#include <sstream>
#include <string>
#include <type_traits>

// The game's log facade. Information and warnings are for development builds only; errors always go
// to the platform log. Log texts are never shown to the player.
class KOZ {
  public:
    KOZ() = delete;

    static inline bool isDebugBuild = true;

    template <class T>
    static void Log(const T& value) {
        if (isDebugBuild) WriteInfo(ToText(value));
    }
    template <class T>
    static void LogWarning(const T& value) {
        if (isDebugBuild) WriteWarning(ToText(value));
    }
    template <class T>
    static void LogError(const T& value) {
        WriteError(ToText(value));
    }

    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(value);
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }

  private:
    static void WriteInfo(const std::string& text);
    static void WriteWarning(const std::string& text);
    static void WriteError(const std::string& text);
};

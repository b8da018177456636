#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FileSystem;

// Typed key-value preferences kept in one JSON file. Saving replaces the file atomically (a synced
// temporary renamed over it), after copying the file it replaces to a last-good twin, so a crash or
// a full disk at any moment leaves either the old or the new preferences, never a mix. A damaged
// file found on load is kept aside to look at later and the last-good copy used instead.
class PrefStore {
  public:
    static constexpr int kFormat = 1;
    // Larger files are treated as damaged, and larger preferences are refused by Save.
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Loads `dir`/`fileName` right away; never throws, whatever is on disk.
    PrefStore(FileSystem& fs, std::filesystem::path dir, std::string fileName = "prefs.json");
    // Two stores on one file would overwrite each other's saves.
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    // The stored value, or `fallback` when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values if they changed since the last good save. On failure logs an error and
    // returns false; the values stay in memory and the previous file stays as it was. Inside a
    // PrefCommit the write waits for the commit's end.
    bool Save();

    // The values of the last-good copy on disk, when it is there and whole: what the player had one
    // save before, for a caller that finds a value in the live file it cannot use.
    std::optional<Values> LastGoodValues();

    const Values& values() const { return values_; }
    bool hasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& filePath() const { return mainPath_; }
    std::filesystem::path lastGoodPath() const;

  private:
    friend class PrefCommit;
    void Hold() { ++holds_; }
    void Release();

    enum class Outcome { Loaded, Missing, Damaged };
    struct Attempt {
        Outcome outcome = Outcome::Missing;
        Values values;
        std::string text;
        std::string problem;
    };

    void Set(std::string_view key, Value value);
    void Load();
    Attempt TryLoad(const std::filesystem::path& path);
    // The name the file was moved to, or nullopt when it could not be moved.
    std::optional<std::string> KeepAside(const std::filesystem::path& path);
    std::string Serialize() const;
    // The live file, copied to the last-good twin when it holds valid preferences.
    bool KeepLastGood(std::string& problem);
    bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& problem);
    bool SaveOrExplain(std::string& problem);

    static std::optional<Values> Decode(const nlohmann::ordered_json& document, std::string& problem);
    static std::optional<Value> DecodeValue(const nlohmann::ordered_json& entry);

    FileSystem& fs_;
    std::filesystem::path dir_;
    std::filesystem::path mainPath_;
    std::string fileName_;
    Values values_;
    // The exact bytes of the file as we last loaded or wrote it: a copy that needs no re-parse.
    std::string knownGoodText_;
    bool dirty_ = false;
    int holds_ = 0;
};

}  // namespace engine

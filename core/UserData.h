#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Const.h"

// The player's progress and settings: one record, kept as JSON under the store key "_data".
// Field order is the key order of the JSON and part of the saved format.
class UserData {
  public:
    static constexpr const char* KEY = "_data";
    // Where text under "_data" that cannot be read is kept, so nothing the player had is thrown away.
    static constexpr const char* DAMAGED_KEY = "_data_damaged";
    // The outbreak's viruses; "unlockable" counts the ones cured, so it never goes past this.
    static constexpr int kVirusCount = 6;

    bool sound = true;
    bool vibrate = true;
    bool BGM = true;
    int32_t money = 100;
    int32_t stage = 1;
    int32_t level = 1;
    int32_t latestLevel = 1;
    int32_t unlockable = 0;
    float vaccinePercentage = 0;
    bool isSwipeTutorial = true;
    bool isTapTutorial = true;
    bool isCelciusTutorial = true;
    bool isFirst = true;
    bool newVirus = true;
    bool newVaccine = false;
    std::vector<int32_t> saveStar = std::vector<int32_t>(Const::TOTAL_STAGE, 0);

    // Writes the record under "_data" and flushes the store.
    void Save() const;
    // The saved record; keys missing from the text keep their defaults, and every field is then
    // sanitized. Text that does not parse is moved to "_data_damaged" with an error line; a record that
    // does not parse, is not text or is missing beside other saved progress is recovered (see
    // Recover), so first-run values never overwrite what the player has.
    static UserData Load();

    std::string ToJson() const;
    // False when the text is not a JSON object; fields of the wrong type keep their defaults.
    static bool FromJson(const std::string& text, UserData& out);

    // Brings every field into what it can mean (money not below 0, the one job, levels that exist, a
    // virus index and funds in range), with a warning naming each field changed.
    void Sanitize();

  private:
    // A record for a "_data" that is missing or cannot be used: the last-good copy's when it has a
    // readable one, else one rebuilt from the per-entry keys, else (nothing saved at all) a new one.
    static UserData Recover(const std::string& why);
    static UserData RebuildFromEntries();
};

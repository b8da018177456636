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
    // The saved record; keys missing from the text keep their defaults. Text that does not parse is
    // moved to "_data_damaged" with an error line, and the record is rebuilt from the defaults and
    // the per-entry keys, so the player keeps the stars, rooms and levels those still show.
    static UserData Load();

    std::string ToJson() const;
    // False when the text is not a JSON object; fields of the wrong type keep their defaults.
    static bool FromJson(const std::string& text, UserData& out);

  private:
    static UserData Recover();
};

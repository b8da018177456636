#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "scene/stages/StageData.h"

// Reads one stage file. The format, one JSON object per level, file name "<stage>-<level>.json":
//
//   {
//     "rules":    ["STAT_WEARING_MASK", "STAT_NOT_FAKE_ID"],      up to four STATUS names
//     "beats":    ["Beat_A", "Beat_B", "Beat_C"],                  three clips under Audio/BGM/
//     "confetti": {"position": [0, 2.6, 1.5], "colors": ["#f25c54", "#ffd23f"]},   or null
//     "patients": [                                                in line order, the first at the spot
//       {"status": ["STAT_WEARING_MASK"], "celcius": 36.8,
//        "hideCelcius": false, "isSick": true, "sickness": "IS_COUGH", "skinColor": "NONE",
//        "wantEscape": false, "wantBribe": false, "wantFight": true, "charaFight": 3,
//        "isMale": true, "noChar": 0, "hair": 3, "hats": 3, "glasses": 3, "randomize": true}
//     ]
//   }
//
// Only "status" and "celcius" are required of a patient. Unknown keys are refused rather than
// skipped: a misspelt flag would otherwise give a patient who quietly behaves differently.
class StageLoader {
  public:
    struct Result {
        std::optional<StageData> stage;
        // "<file>: <field>: <what is wrong>", empty when the file loaded.
        std::string error;
        // The line index of the patient the error is in; -1 when it is in the stage as a whole.
        int patient = -1;
    };

    static constexpr int kMaxPatients = 64;

    StageLoader() = delete;

    // `fileName` is the file's name as found ("1-4.json"); it gives the stage and level and is named
    // in the error.
    static Result Parse(std::string_view text, std::string_view fileName);
    // The fields alone, without the limits of the board and the queue (rule rows, repeated rules, an
    // empty queue, the fight pairing): the stage validator reports those by rule, all at once.
    static Result ParseFormat(std::string_view text, std::string_view fileName);
    // The names a stage file uses for symptoms and skins, as the enumerations spell their members.
    static std::string_view SicknessName(Enums::SICKNESS sickness);
    static std::string_view SkinName(Enums::SKINCOLOR skin);
    // "1-4.json" → stage 1, level 4.
    static std::optional<std::pair<int, int>> StageAndLevel(std::string_view fileName);

  private:
    static Result Read(std::string_view text, std::string_view fileName, bool limits);
};

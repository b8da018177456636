#pragma once

#include <cstdint>
#include <string_view>

// The enumerations every subsystem passes between its parts. Values are fixed: they are stored and
// compared as numbers, and the STATUS member names are also the names of the rule icon sprites.
namespace Enums {

enum class UISTATE : int32_t {
    MENU = 0,
    LEAVE = 1,
    RESULT = 2,
    INGAME = 3,
    SETTINGS = 4,
    STAGESELECT = 5,
    JOBSELECT = 6,
    SHOP = 7,
    VACCINE = 8,
    VIRUS = 9,
};

enum class STATUS : int32_t {
    NONE = 0,
    STAT_WEARING_MASK = 1,
    STAT_NOT_FAKE_ID = 2,
    STAT_NOT_SICK_FEVER = 3,
    STAT_NOT_SICK_TREMBLE = 4,
    STAT_NOT_SICK_COUGH = 5,
    STAT_NOT_SICK_POX = 6,
    STAT_NOT_SICK_CHESTHURT = 7,
    STAT_NOT_SICK_GREEN = 8,
    STAT_NOT_SICK_BLUE = 9,
    STAT_NOT_SICK_HEPATITIS = 10,
    STAT_NOT_SICK_DIZZY = 11,
};

enum class SICKNESS : int32_t {
    NONE = 0,
    IS_TREMBLE = 1,
    IS_COUGH = 2,
    IS_CHESTHURT = 3,
    IS_DIZZY = 4,
    IS_FEVER = 5
};

enum class SKINCOLOR : int32_t { NONE = 0, SKIN_POX = 1, SKIN_GREEN = 2, SKIN_BLUE = 3, SKIN_HEPATITIS = 4 };

enum class DO_STATUS : int32_t { WALK = 0, IDLE = 1, CUFF_WALK = 2, CUFF_IDLE = 3, BRIBING = 4 };

enum class SFX : int32_t {
    ACCEPT = 0,
    DECLINE = 1,
    WIN = 2,
    LOSE = 3,
    BUY = 4,
    SLAP = 5,
    STAR_1 = 6,
    STAR_2 = 7,
    STAR_3 = 8,
    SWIPE = 9,
    FILLBAR = 10,
    VACCINE = 11,
    UNLOCK_VIRUS = 12,
    DEFAULT = 999,  // has no clip
};

// No named members: the values index the music table, whose only entry is 0.
enum class BGM : int32_t {};

// There is deliberately no member with value 0.
enum class HAPTICS : int32_t { LIGHT = 1, MEDIUM = 2, HEAVY = 3, SUCCESS = 4, WARNING = 5, FAILURE = 6 };

enum class TUTORIAL : int32_t {
    SWIPE_LEFT = 0,
    SWIPE_RIGHT = 1,
    CHECK_TEMP = 2,
    VIEW_RULE = 3,
    VIEW_CARD = 4
};

enum class GAProgressionStatus : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

enum class LAMP : int32_t { LAMP_1 = 1, LAMP_2 = 2, LAMP_3 = 3, DEFAULT = 99 };
enum class BED : int32_t { BED_1 = 1, BED_2 = 2, BED_3 = 3, DEFAULT = 99 };
enum class CABINET : int32_t { CABINET_1 = 1, CABINET_2 = 2, CABINET_3 = 3, DEFAULT = 99 };
enum class TABLE : int32_t { TABLE_1 = 1, TABLE_2 = 2, TABLE_3 = 3, DEFAULT = 99 };
enum class CARPET : int32_t { CARPET_1 = 1, CARPET_2 = 2, CARPET_3 = 3, DEFAULT = 99 };

// The member's name as written above: rule icons and the dump use it.
std::string_view Name(STATUS status);
std::string_view Name(UISTATE state);

}  // namespace Enums

/*
 * Turns status and UI state values into their member names, using the value as an index into a
 * fixed table.
 */
#include "core/Enums.h"

#include <array>

namespace Enums {

std::string_view Name(STATUS status) {
    // Entries must stand in the order of the enum's values, since StatusIcon finds a sprite by
    // this name.
    static constexpr std::array<std::string_view, 12> names = {
        "NONE",
        "STAT_WEARING_MASK",
        "STAT_NOT_FAKE_ID",
        "STAT_NOT_SICK_FEVER",
        "STAT_NOT_SICK_TREMBLE",
        "STAT_NOT_SICK_COUGH",
        "STAT_NOT_SICK_POX",
        "STAT_NOT_SICK_CHESTHURT",
        "STAT_NOT_SICK_GREEN",
        "STAT_NOT_SICK_BLUE",
        "STAT_NOT_SICK_HEPATITIS",
        "STAT_NOT_SICK_DIZZY",
    };
    // A negative value converts to a huge unsigned one, so one check covers both ends: 11 gives
    // the last name, 12 and -1 an empty view.
    auto index = size_t(status);
    return index < names.size() ? names[index] : std::string_view();
}

std::string_view Name(UISTATE state) {
    static constexpr std::array<std::string_view, 10> names = {
        "MENU",        "LEAVE",     "RESULT", "INGAME",  "SETTINGS",
        "STAGESELECT", "JOBSELECT", "SHOP",   "VACCINE", "VIRUS",
    };
    auto index = size_t(state);
    return index < names.size() ? names[index] : std::string_view();
}

}  // namespace Enums

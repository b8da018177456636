#pragma once

#include <array>
#include <utility>

#include "core/Enums.h"

// What a player can see on a patient beyond mask, card and temperature: the symptom the figure acts
// out and the colour of its skin, each with the status whose absence from the patient's list it shows.
// The stage validator holds the lists to it and the autoplay bot judges by it, so the two can never
// disagree about what a picture means.
class PatientSigns {
  public:
    PatientSigns() = delete;

    // The symptoms that have a rule of their own, each with the status that says "not".
    static constexpr std::array<std::pair<Enums::SICKNESS, Enums::STATUS>, 4> kSymptoms = {{
        {Enums::SICKNESS::IS_TREMBLE, Enums::STATUS::STAT_NOT_SICK_TREMBLE},
        {Enums::SICKNESS::IS_COUGH, Enums::STATUS::STAT_NOT_SICK_COUGH},
        {Enums::SICKNESS::IS_CHESTHURT, Enums::STATUS::STAT_NOT_SICK_CHESTHURT},
        {Enums::SICKNESS::IS_DIZZY, Enums::STATUS::STAT_NOT_SICK_DIZZY},
    }};
    // The skins, each with the status that says "not".
    static constexpr std::array<std::pair<Enums::SKINCOLOR, Enums::STATUS>, 4> kSkins = {{
        {Enums::SKINCOLOR::SKIN_POX, Enums::STATUS::STAT_NOT_SICK_POX},
        {Enums::SKINCOLOR::SKIN_GREEN, Enums::STATUS::STAT_NOT_SICK_GREEN},
        {Enums::SKINCOLOR::SKIN_BLUE, Enums::STATUS::STAT_NOT_SICK_BLUE},
        {Enums::SKINCOLOR::SKIN_HEPATITIS, Enums::STATUS::STAT_NOT_SICK_HEPATITIS},
    }};
};

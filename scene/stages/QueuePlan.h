#pragma once

#include <string_view>
#include <vector>

#include "scene/stages/StageData.h"

// What the queue will make of each patient of a stage file, worked out from the file alone by the
// level controller's own stepping: the first patient starts at the spot, each step calls the next one
// up, a fighter takes the patient behind them along, and a runner bolts when the patient in front of
// them steps up. Only patients who step up through a queue step can start a fight or set off a
// runner, so a flag in the wrong place is silently never played.
class QueuePlan {
  public:
    enum class Role {
        // Reaches the inspection spot and gets a verdict (or offers a bribe there).
        Inspected,
        // Runs off while the patient in front of them is called up; caught or gone.
        Runner,
        // Starts a fight instead of stepping up.
        Fighter,
        // Taken along by the fighter in front.
        Opponent,
    };

    QueuePlan() = delete;

    static std::vector<Role> Of(const std::vector<PatientData>& patients);
    // The most verdicts a faultless player can have counted as correct: everyone but the fighters,
    // who are led off without a verdict.
    static int MostCorrect(const std::vector<Role>& roles);
    static std::string_view Name(Role role);
};

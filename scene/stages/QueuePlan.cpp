/*
 * Replays the queue's stepping over a list of patients and gives each one a role. Everyone begins
 * as Inspected, and the walk overwrites just those who fight, are fought or run, so flags the walk
 * does not reach have no effect.
 */
#include "scene/stages/QueuePlan.h"

#include <algorithm>

std::vector<QueuePlan::Role> QueuePlan::Of(const std::vector<PatientData>& patients) {
    const int n = int(patients.size());
    std::vector<Role> roles(size_t(n), Role::Inspected);
    // The first patient is set at the spot when the stage starts, before any step: it neither
    // fights nor makes the one behind it run.
    int counter = 0;
    bool afterFight = false;
    while (true) {
        // A fight uses up two places: a fighter at 1 takes 2 along, and the next step calls 3.
        counter += afterFight ? 2 : 1;
        afterFight = false;
        if (counter >= n) break;
        if (patients[size_t(counter)].wantFight) {
            roles[size_t(counter)] = Role::Fighter;
            if (counter + 1 < n) roles[size_t(counter + 1)] = Role::Opponent;
            afterFight = true;
            continue;
        }
        if (counter + 1 < n && patients[size_t(counter + 1)].wantEscape) {
            roles[size_t(counter + 1)] = Role::Runner;
            // Steps past the runner, whose own flags are not read. With wantEscape on patients 2
            // and 3, 2 runs when 1 steps up, then 3 is called normally and is inspected.
            counter += 1;
        }
    }
    return roles;
}

int QueuePlan::MostCorrect(const std::vector<Role>& roles) {
    return int(std::count_if(roles.begin(), roles.end(),
                             [](Role role) { return role == Role::Inspected || role == Role::Runner; }));
}

std::string_view QueuePlan::Name(Role role) {
    switch (role) {
        case Role::Inspected:
            return "inspected";
        case Role::Runner:
            return "runner";
        case Role::Fighter:
            return "fighter";
        case Role::Opponent:
            return "opponent";
    }
    return "";
}

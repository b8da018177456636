/*
 * Sorts a stage's income into three sums and releases their total a single time.
 */
#include "core/StageEarnings.h"

#include "engine/platform/Random.h"

void StageEarnings::Earn(Source source, int amount) {
    switch (source) {
        case Source::Patients:
            patientsMoney_ += amount;
            break;
        case Source::Bribes:
            bribeMoney_ += amount;
            break;
        case Source::Job:
            jobMoney_ += amount;
            break;
    }
}

int StageEarnings::EarnVerdict(engine::Random& random) {
    // The + 1 keeps 199 reachable, since Range leaves its upper end out.
    const int reward = random.Range(kLeastVerdictReward, kMostVerdictReward + 1);
    Earn(Source::Patients, reward);
    return reward;
}

int StageEarnings::TakePayment() {
    if (paid_) return 0;
    // Set even when the total is 0.
    paid_ = true;
    return Total();
}

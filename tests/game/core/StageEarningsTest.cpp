/*
 * Checks the money of a single stage: the figure for each source, the totals made from them,
 * payment at most once, and the random reward for a verdict. A table supplies the amounts for the
 * totals and also the stage used in the payment test. The reward test runs a second generator with
 * the same seed alongside and expects both to stay in step.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/StageEarnings.h"
#include "engine/platform/Random.h"

using Source = StageEarnings::Source;

namespace {

// The first three amounts are what goes in; the last three are the results expected from them.
struct EarnCase {
    const char* name;
    int patients;
    int bribes;
    int job;
    int total;
    int doubleMoneyReward;
    int doubleMoneyTotal;
};

// Each source adds to its own figure only; the double-money reward repeats patients and bribes,
// while the total shown after it is twice the whole stage, job money and all.
const EarnCase kEarnCases[] = {
    {"nothing earned", 0, 0, 0, 0, 0, 0},
    {"patients only", 300, 0, 0, 300, 300, 600},
    {"patients and a bribe", 300, 400, 0, 700, 700, 1400},
    {"job money only", 0, 0, 250, 250, 0, 500},
    {"every source", 150, 400, 50, 600, 550, 1200},
};

StageEarnings Earned(const EarnCase& c) {
    StageEarnings earnings;
    earnings.Earn(Source::Patients, c.patients);
    earnings.Earn(Source::Bribes, c.bribes);
    earnings.Earn(Source::Job, c.job);
    return earnings;
}

}  // namespace

TEST(StageEarnings, EachSourceFillsItsOwnFigureAndTheTotalsFollow) {
    for (const EarnCase& c : kEarnCases) {
        SCOPED_TRACE(c.name);
        const StageEarnings earnings = Earned(c);
        EXPECT_EQ(earnings.patientsMoney(), c.patients);
        EXPECT_EQ(earnings.bribeMoney(), c.bribes);
        EXPECT_EQ(earnings.jobMoney(), c.job);
        EXPECT_EQ(earnings.Total(), c.total);
        EXPECT_EQ(earnings.DoubleMoneyReward(), c.doubleMoneyReward);
        EXPECT_EQ(earnings.DoubleMoneyTotal(), c.doubleMoneyTotal);
    }
}

TEST(StageEarnings, AStageIsPaidOnceUntilTheNextStageClearsIt) {
    // Entry 4 is the row with every source, 150 + 400 + 50 = 600, so the checks below depend on
    // the order of the table.
    StageEarnings earnings = Earned(kEarnCases[4]);
    EXPECT_FALSE(earnings.Paid());
    // Taking the payment marks the stage as paid but leaves its figures alone.
    EXPECT_EQ(earnings.TakePayment(), 600);
    EXPECT_TRUE(earnings.Paid());
    EXPECT_EQ(earnings.TakePayment(), 0) << "a second payment of the same stage pays nothing";
    EXPECT_EQ(earnings.Total(), 600) << "the result screen still reads what the stage earned";

    // Clears the figures and the paid mark together, so the next stage can be paid again.
    earnings.Reset();
    EXPECT_FALSE(earnings.Paid());
    EXPECT_EQ(earnings.Total(), 0);
    earnings.EarnBribe();
    EXPECT_EQ(earnings.TakePayment(), StageEarnings::kBribeReward);
    EXPECT_EQ(earnings.TakePayment(), 0);
}

TEST(StageEarnings, AVerdictPaysOneDrawOfOneHundredToOneHundredNinetyNine) {
    // Same seed, so both generators give the same numbers for as long as each verdict draws
    // exactly once.
    engine::Random random(7), twin(7);
    StageEarnings earnings;
    std::set<int> seen;
    int sum = 0;
    // With 100 possible rewards, 2000 draws are enough to meet both ends of the range, and the
    // fixed seed makes the result the same on every run.
    for (int i = 0; i < 2000; ++i) {
        const int reward = earnings.EarnVerdict(random);
        // One draw per verdict, the same one as ever, so a seeded run pays the same sums.
        ASSERT_EQ(reward, twin.Range(100, 200));
        seen.insert(reward);
        sum += reward;
    }
    EXPECT_EQ(*seen.begin(), 100);
    // The upper bound of 200 is not itself drawn.
    EXPECT_EQ(*seen.rbegin(), 199);
    EXPECT_EQ(earnings.patientsMoney(), sum);
    EXPECT_EQ(earnings.bribeMoney() + earnings.jobMoney(), 0);
    EXPECT_EQ(random.Next(), twin.Next()) << "no extra draw left the generator out of step";
}

/*
 * Checks that Random repeats its draws from a given seed and that its ranges, chances and shuffles
 * keep to their bounds and rates. Repeatability is tested with two generators side by side, where
 * a draw made by one but not the other would put them out of step. The statistical tests use fixed
 * seeds, so their counts are the same on each run and the margins can't be missed by bad luck.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <map>
#include <numeric>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    int differences = 0;
    for (int i = 0; i < 1000; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // Unrelated sequences agree about once in 1000 draws here, so roughly 999 of the 1000
        // should differ; 900 leaves ample room.
        differences += x != other.Range(0, 1000);
        // Mixing the kinds of draw in one loop also shows that each uses up the same amount of the
        // sequence in both generators.
        EXPECT_EQ(a.Value(), b.Value());
        EXPECT_EQ(a.Range(-2.0f, 2.0f), b.Range(-2.0f, 2.0f));
        EXPECT_EQ(a.Chance(0.3), b.Chance(0.3));
    }
    EXPECT_GT(differences, 900);
}

TEST(RandomTest, SequenceIsPinnedAcrossBuilds) {
    // The engine's output is fixed by the standard; these values are what our distributions make of
    // it. A change here breaks every recorded seed (replays, tests that rely on a seed's outcome).
    Random random(42);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i)
        ints.push_back(random.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{6, 24, 50, 62, 81, 28, 36, 44}));
    // A new generator from the same seed, so these values don't depend on how many draws the ints
    // took.
    Random floats(42);
    EXPECT_EQ(floats.Value(), 0.755155504f);
    EXPECT_EQ(floats.Range(10.0f, 20.0f), 16.3903141f);

    // The standard's own check value for the engine: the 10000th output from the default seed.
    Random standard(std::mt19937_64::default_seed);
    for (int i = 0; i < 9999; ++i)
        standard.Next();
    EXPECT_EQ(standard.Next(), 9981545732273789042ULL);
}

TEST(RandomTest, ReseedRestartsTheSequence) {
    Random random(7);
    const std::uint64_t first = random.Next();
    // One more draw moves further along, so Reseed has to go back to the start.
    random.Next();
    random.Reseed(7);
    EXPECT_EQ(random.Next(), first);
    EXPECT_EQ(random.seed(), 7u);
}

TEST(RandomTest, ClockSeededGeneratorsCanBeReplayed) {
    Random live;
    // The seed taken from the clock must be readable afterwards, or a live run could not be
    // repeated.
    Random replay(live.seed());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(live.Next(), replay.Next());
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    // The maximum is exclusive, so {5, 6} can only give 5. The last three cases cover the whole
    // int range and both of its ends, where computing the width or the sum in int could overflow.
    const Case cases[] = {{0, 2},
                          {-3, 4},
                          {5, 6},
                          {-2147483647 - 1, 2147483647},
                          {2147483640, 2147483647},
                          {-2147483647 - 1, -2147483640}};
    Random random(99);
    for (const Case& c : cases) {
        // Each starts at the opposite end, so the first draw replaces both.
        int lowest = c.max;
        int highest = c.min;
        for (int i = 0; i < 2000; ++i) {
            const int x = random.Range(c.min, c.max);
            ASSERT_GE(x, c.min);
            ASSERT_LT(x, c.max);
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        // The width is taken in long long because the full range doesn't fit an int. Only narrow
        // ranges are sure enough to hit both ends in 2000 draws.
        if (static_cast<long long>(c.max) - c.min <= 16) {
            EXPECT_EQ(lowest, c.min) << c.min << ".." << c.max;
            EXPECT_EQ(highest, c.max - 1) << c.min << ".." << c.max;
        }
    }
    // Empty and reversed ranges give the minimum, but still draw so the sequence stays in step.
    Random a(5);
    Random b(5);
    EXPECT_EQ(a.Range(3, 3), 3);
    EXPECT_EQ(a.Range(3, -10), 3);
    // Two plain draws match the two degenerate ranges above, one each.
    b.Next();
    b.Next();
    EXPECT_EQ(a.Next(), b.Next());
}

TEST(RandomTest, IntRangeIsUniform) {
    Random random(2024);
    std::map<int, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i)
        counts[random.Range(0, 6)]++;
    ASSERT_EQ(counts.size(), 6u);
    // Six sigma for a binomial with p = 1/6 is about 550.
    for (const auto& [face, count] : counts)
        EXPECT_NEAR(count, kDraws / 6, 550) << face;
}

TEST(RandomTest, FloatRangeIsInclusiveAndValueIsHalfOpen) {
    Random random(3);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float r = random.Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(5.0f, 1.0f), 5.0f);
    // The top of an inclusive range is reachable: a range one float wide hits both ends.
    const float low = 1.0f;
    // The next float above 1.0, so there are only two values to draw from.
    const float high = std::nextafter(low, 2.0f);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const float r = random.Range(low, high);
        sawLow |= r == low;
        sawHigh |= r == high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(RandomTest, ChanceHonoursItsEdgesAndRate) {
    Random random(11);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(random.Chance(0.0));
        ASSERT_FALSE(random.Chance(-1.0));
        ASSERT_TRUE(random.Chance(1.0));
        ASSERT_TRUE(random.Chance(2.0));
        hits += random.Chance(0.25);
    }
    // The deviation is the root of 10000 × 0.25 × 0.75, about 43.3, and six times that is 260.
    EXPECT_NEAR(hits, 2500, 260);  // six sigma
}

TEST(RandomTest, ShuffleIsADeterministicPermutation) {
    std::vector<int> items(50);
    std::iota(items.begin(), items.end(), 0);
    std::vector<int> a = items;
    std::vector<int> b = items;
    Random ra(8);
    Random rb(8);
    ra.Shuffle(a);
    rb.Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, items);
    // Sorting must give the original back, which rules out lost and repeated items.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, items);

    std::vector<int> empty;
    std::vector<int> one{1};
    ra.Shuffle(empty);
    ra.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{1});

    // A vector<bool> hands out proxy objects instead of real references, so swapping its elements
    // needs code that copes with them.
    std::vector<bool> flags{true, false, false, false};
    ra.Shuffle(flags);
    EXPECT_EQ(std::count(flags.begin(), flags.end(), true), 1);
}

TEST(RandomTest, ShuffleReachesEveryOrder) {
    Random random(17);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        random.Shuffle(v);
        seen[v]++;
    }
    // Three items have six orders, so each is expected about 1000 times.
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, 1000, 230);
}

}  // namespace
}  // namespace engine

#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

// Seedable uniform random numbers. The engine is mt19937_64, whose output the C++ standard pins down
// bit for bit, and the distributions are our own, so a seed gives the same numbers whatever standard library
// built us. Calls with an empty or reversed range still draw, so a sequence stays in step when only the
// arguments of some call change.
class Random {
  public:
    // Seeded from the clock, for the real game; seed() tells which, so a run can be replayed.
    Random();
    explicit Random(std::uint64_t seed);

    // Changes from run to run: wall clock, a steady clock and the OS entropy source, mixed.
    static std::uint64_t SeedFromClock();

    std::uint64_t seed() const { return seed_; }
    void Reseed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable; minInclusive when reversed.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1).
    float Value();
    // True with probability p (never when p <= 0, always when p >= 1).
    bool Chance(double p);
    // Uniform in [0, bound); 0 when bound is 0. No modulo bias.
    std::uint64_t Below(std::uint64_t bound);
    std::uint64_t Next() { return engine_(); }

    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::ptrdiff_t>(Below(i));
            std::iter_swap(items.begin() + static_cast<std::ptrdiff_t>(i - 1), items.begin() + j);
        }
    }

  private:
    std::mt19937_64 engine_;
    std::uint64_t seed_;
};

}  // namespace engine

#include "engine/platform/Random.h"

#include <chrono>

namespace engine {

namespace {

// Spreads nearby inputs (consecutive clock ticks) over the whole 64 bits.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The top 53 bits as a double in [0, 1).
double UnitDouble(std::uint64_t bits) {
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace

Random::Random() : Random(SeedFromClock()) {}

Random::Random(std::uint64_t seed) : engine_(seed), seed_(seed) {}

std::uint64_t Random::SeedFromClock() {
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t entropy = 0;
    try {
        std::random_device device;
        entropy = (static_cast<std::uint64_t>(device()) << 32) | device();
    } catch (...) {
        // No entropy source: the clocks alone still differ between runs.
    }
    return Mix(wall ^ Mix(steady ^ Mix(entropy)));
}

void Random::Reseed(std::uint64_t seed) {
    engine_.seed(seed);
    seed_ = seed;
}

std::uint64_t Random::Below(std::uint64_t bound) {
    const std::uint64_t bits = engine_();
    if (bound == 0) return 0;
    // Reject the lowest 2^64 mod bound values so every residue is equally likely.
    const std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t x = bits;
    while (x < threshold)
        x = engine_();
    return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        engine_();
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const std::uint64_t bits = engine_();
    if (!(maxInclusive > minInclusive)) return minInclusive;
    // Dividing by 2^53 - 1 rather than 2^53 makes the top of the range reachable.
    const double unit = static_cast<double>(bits >> 11) / static_cast<double>((1ULL << 53) - 1);
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit;
    return std::clamp(static_cast<float>(value), minInclusive, maxInclusive);
}

float Random::Value() {
    return static_cast<float>(engine_() >> 40) * 0x1.0p-24f;
}

bool Random::Chance(double p) {
    return UnitDouble(engine_()) < p;
}

}  // namespace engine

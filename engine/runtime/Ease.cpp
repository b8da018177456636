/*
 * Turns linear progress into eased progress with closed formulas and holds no state, so the same
 * input gives the same result. Evaluate settles the two ends first, then picks a formula by ease.
 * The longer Back and Elastic curves sit in helpers that rely on those ends being handled already.
 */
#include "engine/runtime/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// The usual overshoot constants: about 10% past the end for Back.
constexpr float kBack = 1.70158f;
// One more than the square's weight, so the Back curves meet their ends: at t = 1, InBack gives
// 2.70158 - 1.70158 = 1.
constexpr float kBackCubic = kBack + 1.0f;
// Each InOutBack half is drawn at half height, so the constant grows to about 2.595: the dip of
// about 0.2 halves to about 0.1, matching plain Back.
constexpr float kBackInOut = kBack * 1.525f;
// An angular factor applied to 10t, so one wobble spans 0.3 of the duration; the in-out factor
// below is applied to 20t and gives 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

float Square(float x) {
    return x * x;
}

float Cube(float x) {
    return x * x * x;
}

// Both halves give 0.5 at t = 0.5, so the curve has no jump where the branches meet.
float InOutBack(float t) {
    if (t < 0.5f) return Square(2.0f * t) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f;
    float u = 2.0f * t - 2.0f;
    return (Square(u) * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}

// At t = 0 this formula gives about -0.0005 rather than 0; the early return in Evaluate hides that
// remainder. OutElastic has the same one at t = 1.
float InElastic(float t) {
    return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElasticPeriod);
}

float OutElastic(float t) {
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElasticPeriod) + 1.0f;
}

float InOutElastic(float t) {
    // At t = 0.5 the wave is -1, which makes both branches 0.5.
    float wave = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
    if (t < 0.5f) return -std::exp2(20.0f * t - 10.0f) * wave / 2.0f;
    return std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact for every ease, so a finished tween lands precisely on its end value.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return Square(t);
        case Ease::OutQuad:
            // The Out curves mirror the In curves as 1 - f(1 - t): at t = 0.25 this gives 0.4375
            // where InQuad gives 0.0625.
            return 1.0f - Square(1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * Square(t) : 1.0f - Square(-2.0f * t + 2.0f) / 2.0f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(-2.0f * t + 2.0f) / 2.0f;
        case Ease::InBack:
            return kBackCubic * Cube(t) - kBack * Square(t);
        case Ease::OutBack:
            return 1.0f + kBackCubic * Cube(t - 1.0f) + kBack * Square(t - 1.0f);
        case Ease::InOutBack:
            return InOutBack(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
    }
    return "?";
}

}  // namespace engine

#pragma once

#include <array>
#include <string_view>

namespace engine {

// The shape of a tween's progress over its duration. In* starts slowly, Out* ends slowly, InOut* does
// both; Back overshoots (or pulls back before leaving) and Elastic wobbles around the ends.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// What a tween uses when game code names no ease: a quick start that settles gently, which reads as
// natural motion for most interface and object movement.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr std::array<Ease, 16> kAllEases = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad, Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InBack, Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
};

// Eased progress for linear progress t; t is clamped to 0..1, and every ease maps 0 to 0 and 1 to 1.
// Back and Elastic leave 0..1 in between.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace engine

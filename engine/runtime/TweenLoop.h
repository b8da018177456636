#pragma once

namespace engine {

// How a looping tween goes round: Restart jumps back to the start value, Yoyo plays back towards it.
enum class TweenLoop { Restart, Yoyo };

}  // namespace engine

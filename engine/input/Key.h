#pragma once

#include <cstdint>

namespace engine {

// The keyboard keys a desktop player has besides the pointer; the phone's back key has its own path.
enum class Key : uint8_t { Left, Right, Space, R, I };

}  // namespace engine

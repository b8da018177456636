#pragma once

#include <string>

#include "engine/sdk/WallTime.h"

namespace engine {

// One notification as the player will see it, and when. Title and body are plain text.
struct LocalNotification {
    std::string title;
    std::string body;
    WallTime fireTime{};
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// Where a phone files an app's notifications: the player can mute or silence each channel apart.
struct NotificationChannel {
    // Importance on the phone's scale: none 0, low 2, default 3, high 4.
    static constexpr int kImportanceHigh = 4;

    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

}  // namespace engine

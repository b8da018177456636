#pragma once

#include <string>
#include <vector>

// The reminder texts: entry i of the titles goes with entry i of the bodies.
class PushNotificationProperty {
  public:
    std::vector<std::string> t;
    std::vector<std::string> b;

    const std::vector<std::string>& Title() const { return t; }
    const std::vector<std::string>& Body() const { return b; }
};

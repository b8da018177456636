#pragma once

#include <string>

namespace engine {

// Why the ad-mediation SDK could not do what was asked: its numeric code and a readable description.
struct AdError {
    int code = 0;
    std::string description;
};

}  // namespace engine

#pragma once

#include <string_view>

#include "servicekit/core/ServiceModule.h"

namespace vornex {

// The game's own code module as the service container discovers it: every marked service class, in
// the order the classes are declared.
class GameModule {
  public:
    static constexpr std::string_view kName = "Game";

    GameModule() = delete;

    static const ServiceModule& Services();
};

}  // namespace vornex

#pragma once

#include <vector>

#include "services/B_App.h"

// The cross-promotion list: {"apps": [...]} on the wire and in the "cpvideo" preference.
struct B_Apps {
    std::vector<B_App> Apps;
};

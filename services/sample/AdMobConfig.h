#pragma once

#include <string>

// The sample's ad-network identifiers as a configuration asset would hold them. Nothing reads them:
// the ads go through the ad-mediation service and its own keys.
struct AdMobConfig {
    std::string AppID;
    std::string GADApplicationIdentifier;
};

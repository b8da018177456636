#pragma once

namespace engine {

class World;

// What the ads are doing, for the headless driver's state: the section "ads" names the interstitial's
// state ("none", "loading", "ready", "showing", "closable") and the banner's ("none", "loading",
// "shown", "hidden") and where the banner sits. Only the local stand-in can say; over another SDK the
// section reads "unknown".
class AdMediationRecord {
  public:
    static void Install(World& world);
};

}  // namespace engine

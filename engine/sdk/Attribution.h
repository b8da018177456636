#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Event.h"

namespace engine {

// An install-attribution SDK as the game sees it: given the app's key and store identifier, started,
// told that the app was launched, and handed rich events (a name and text values). Asked for the
// conversion data, it answers some time later through onConversionDataReceived, never from inside
// the call that asked; every event is raised on the main thread from Advance.
class Attribution {
  public:
    using Values = std::vector<std::pair<std::string, std::string>>;

    Attribution() = default;
    virtual ~Attribution() = default;
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    virtual void SetDevKey(const std::string& devKey) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    // `receiver` names the object that hears the conversion callbacks.
    virtual void Init(const std::string& devKey, const std::string& receiver) = 0;
    virtual void LoadConversionData(const std::string& receiver) = 0;
    virtual void TrackAppLaunch() = 0;
    virtual void TrackRichEvent(const std::string& eventName, const Values& values) = 0;

    // The main loop's pulse, once a frame with the real seconds since the last one.
    virtual void Advance(double realSeconds) = 0;

    // The receiver named by LoadConversionData, once the answer is in.
    Event<std::string> onConversionDataReceived;
};

}  // namespace engine

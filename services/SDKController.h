#pragma once

#include <string>

#include "engine/scene/Component.h"

// Forwards the game's analytics events to the analytics SDK.
class SDKController : public engine::Component {
  public:
    static SDKController* Instance();
    static void SendFirebaseAnalytics(const std::string& eventName, const std::string& parameterName,
                                      const std::string& parameterValue);
};

#pragma once

#include <string>

#include "core/SingletonComponent.h"
#include "servicekit/analytics/EventParams.h"

// The game's analytics facade over the kit's attribution service: each event with its named
// parameters, as text. Without an attribution service the events reach only the analytics SDK, and
// the log says so once.
class AnalyticsManager : public SingletonComponent<AnalyticsManager> {
  public:
    void SendAppsFlyerAnalytics(const std::string& eventName, const std::string& paramName01,
                                const std::string& progression01);
    // The two names must differ: a repeated one is refused with a warning and nothing is sent.
    void SendAppsFlyerAnalytics(const std::string& eventName, const std::string& paramName01,
                                const std::string& progression01, const std::string& paramName02,
                                const std::string& progression02);

  private:
    void Send(const std::string& eventName, const vornex::EventParams& params);

    bool missingSinkTold_ = false;
};

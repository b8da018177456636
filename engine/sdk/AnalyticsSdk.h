#pragma once

#include <functional>
#include <string>

#include "engine/sdk/DependencyStatus.h"

namespace engine {

// An analytics SDK as the game sees it: before it may be used it checks (and on a device tries to
// fix) what it depends on, and answers once, on a worker thread of its own, with what it found. Events
// carry one named text parameter. Everything else is called on the main thread.
class AnalyticsSdk {
  public:
    using CheckDone = std::function<void(DependencyStatus status)>;

    AnalyticsSdk() = default;
    virtual ~AnalyticsSdk() = default;
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // `done` runs once, on a worker thread, when the check has finished.
    virtual void CheckAndFixDependencies(CheckDone done) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
    // The main loop's pulse, once a frame with the real seconds since the last one.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace engine

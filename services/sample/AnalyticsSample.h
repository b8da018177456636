#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class LogDisplay;

// The sample panel's analytics buttons: two test events sent to the kit's analytics sink, each
// noted in the panel's log.
class AnalyticsSample : public engine::Component {
  public:
    static constexpr const char* kTestEvent = "fb_test_event";
    static constexpr const char* kTestEvent2 = "fb_test_event2";

    void LogFBEvent();
    void LogFBEvent2();

    engine::Ref<LogDisplay> logger;

  private:
    // True when the container has a sink; otherwise the log says what to check.
    bool IsValid();
};

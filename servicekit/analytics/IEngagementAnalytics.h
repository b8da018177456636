/*
 * Lets a title fill one context and then send reports from it; the reports take no arguments, so
 * values must be written before the call.
 */
#pragma once

#include "servicekit/analytics/EngagementContext.h"

namespace vornex {

// The play funnel's reports, each built from the context as it stands.
class IEngagementAnalytics {
  public:
    virtual ~IEngagementAnalytics() = default;
    // Returned by reference so fields are set in place; writes to a copy would not reach the
    // reports.
    virtual EngagementContext& Context() = 0;
    virtual void LogEventSongEnd() = 0;
    virtual void LogEventSongStart() = 0;
    virtual void LogEventSongResult() = 0;
    virtual void LogEventSongFailed() = 0;
    virtual void LogEventSongRevive() = 0;
    virtual void LogEventSongSuggestClick() = 0;
    virtual void LogEventSongSuggestShow() = 0;
    virtual void LogEventSongPreview() = 0;
    virtual void LogEventSongPreviewClick() = 0;
    virtual void LogEventSongImpression() = 0;
    virtual void LogEventSongClick() = 0;
    virtual void LogEventSongAp() = 0;
    virtual void LogEventContinueImpression() = 0;
};

}  // namespace vornex

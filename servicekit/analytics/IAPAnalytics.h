#pragma once

#include <string>

#include "servicekit/analytics/IAPContext.h"
#include "servicekit/analytics/IIAPAnalytics.h"

namespace vornex {

// The kit's ready-made shop-funnel reporter: each report is one event with the context's
// "item_source", "screen", "order" and "package", sent to the kit's analytics sink. A title makes its
// own; the container never does.
class IAPAnalytics : public IIAPAnalytics {
  public:
    static constexpr const char* EVENT_IAP_CLICK = "iap_click";
    static constexpr const char* EVENT_IAP_IMPRESSION = "iap_impression";
    static constexpr const char* EVENT_IAP_PURCHASED = "iap_purchased";
    static constexpr const char* EVENT_IAP_FAILED = "iap_purchased_fail";

    IAPContext& Context() override { return m_context; }

    void IAPClick() override { LogEvent(EVENT_IAP_CLICK); }
    void IAPImpression() override { LogEvent(EVENT_IAP_IMPRESSION); }
    void IAPPurchased() override { LogEvent(EVENT_IAP_PURCHASED); }
    void IAPFailed() override { LogEvent(EVENT_IAP_FAILED); }

    // Without a sink: "Analytics Service is not available" in the error log, and nothing sent.
    void LogEvent(const std::string& eventName);

  protected:
    IAPContext m_context;
};

}  // namespace vornex

#pragma once

#include "servicekit/analytics/IAPContext.h"

namespace vornex {

// The shop funnel's reports, each built from the context as it stands.
class IIAPAnalytics {
  public:
    virtual ~IIAPAnalytics() = default;
    virtual IAPContext& Context() = 0;
    virtual void IAPClick() = 0;
    virtual void IAPImpression() = 0;
    virtual void IAPPurchased() = 0;
    virtual void IAPFailed() = 0;
};

}  // namespace vornex

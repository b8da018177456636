/*
 * Passes one event to both analytics services; the first is skipped when its manager does not
 * exist, the second is sent regardless.
 */
#include "ui/UiAnalytics.h"

#include "services/AnalyticsManager.h"
#include "services/SDKController.h"

void UiAnalytics::Report(const std::string& eventName, const std::string& parameter,
                         const std::string& value) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->SendAppsFlyerAnalytics(eventName, parameter, value);
    SDKController::SendFirebaseAnalytics(eventName, parameter, value);
}

#include "services/SDKController.h"

#include "engine/runtime/World.h"
#include "engine/sdk/AnalyticsRecord.h"

SDKController* SDKController::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirst<SDKController>() : nullptr;
}

void SDKController::SendFirebaseAnalytics(const std::string& eventName, const std::string& parameterName,
                                          const std::string& parameterValue) {
    engine::AnalyticsRecord::Add(engine::AnalyticsRecord::Sink::Sdk, eventName, parameterName,
                                 parameterValue);
}

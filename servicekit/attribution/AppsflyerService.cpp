/*
 * Startup gets the keys through the container and hands them to the platform's Init, while both
 * LogEvent overloads turn an event into text pairs for the SDK. Sdk() looks the SDK up on first
 * use and keeps it for later calls, which is why logging needs no earlier Startup. The conversion
 * listener is added on the first request and taken off in OnDestroy.
 */
#include "servicekit/attribution/AppsflyerService.h"

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AttributionService.h"
#include "servicekit/core/Bootstrap.h"
#include "servicekit/core/ConfigurationService.h"

namespace vornex {

// Bootstrap calls this after it has created its services, so the lookup works whatever order the
// two services were created in.
void AppsflyerService::Startup() {
    ConfigurationService* loader = Bootstrap::GetService<ConfigurationService>();
    if (!loader) {
        engine::Log::Error("AppsflyerService: no configuration service; the attribution SDK is not started");
        return;
    }
    configuration_ = loader->GetConfiguration<AppsflyerService, AppsflyerConfiguration>();
    // The loader has named the asset it could not use; without keys there is nothing to start with.
    if (!configuration_) return;
    Init(configuration_->devKey, configuration_->appId);
}

void AppsflyerService::LogEvent(const std::string& eventName) {
    Sdk().TrackRichEvent(eventName, {{"af_count", "1"}});
}

// Pairs keep the order in which param is iterated: a level of 3 and a won flag of true travel as
// "3" and "True".
void AppsflyerService::LogEvent(const std::string& eventName, const EventParams& param) {
    engine::Attribution::Values values;
    values.reserve(param.size());
    for (const auto& [key, value] : param)
        values.emplace_back(key, ValueText(value));
    Sdk().TrackRichEvent(eventName, values);
}

std::string AppsflyerService::ValueText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int number) const { return std::to_string(number); }
        // A separate bool overload keeps true from being taken as an int and sent as "1".
        std::string operator()(bool yes) const { return yes ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

engine::Attribution& AppsflyerService::Sdk() {
    // Held, so the listener is removed from the very SDK it was added to.
    if (!sdk_) sdk_ = world().Get<engine::AttributionService>().shared();
    return *sdk_;
}

void AppsflyerService::RequestConversionData(const std::string& receiver) {
    engine::Attribution& sdk = Sdk();
    // One listener serves repeated requests, so an answer is handled once. It is added before the
    // load, so even an immediate answer is heard.
    if (!conversionListener_)
        conversionListener_ = sdk.onConversionDataReceived.AddListener(
            [this](const std::string&) { AppsFlyerTrackerCallbacks(); });
    sdk.LoadConversionData(receiver);
}

void AppsflyerService::OnDestroy() {
    // The listener captures this and must not outlive the component. Testing sdk_ directly avoids
    // looking up an SDK during teardown.
    if (conversionListener_ && sdk_) sdk_->onConversionDataReceived.RemoveListener(*conversionListener_);
    conversionListener_.reset();
}

}  // namespace vornex

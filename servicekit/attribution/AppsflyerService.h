#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sdk/Attribution.h"
#include "servicekit/analytics/EventParams.h"
#include "servicekit/attribution/AppsflyerConfiguration.h"
#include "servicekit/attribution/IAppsflyerService.h"
#include "servicekit/core/IStartup.h"
#include "servicekit/core/ServiceConfigurationAttribute.h"

namespace vornex {

// The kit's analytics sink over the install-attribution SDK: every event, the game's and the ad
// units', goes to the SDK as a rich event of text values. Each platform's subclass starts the SDK its
// own way from the "appsflyer" asset; events reach the SDK whether or not that start-up happened.
class AppsflyerService : public engine::Component, public IAppsflyerService, public IStartup {
  public:
    static constexpr const char* kPackage = "ZabAppsflyers";
    static constexpr const char* kOpenSession = "af_open_session";

    static ServiceConfigurationAttribute ServiceConfiguration() {
        return {"appsflyer", "AppsflyerConfiguration"};
    }

    void Startup() override;
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, const EventParams& param) override;

    // How a value travels: integers in decimal, "True"/"False", and a value never set as empty text.
    static std::string ValueText(const AnalyticsValue& value);

    bool IsInitialized() const { return isInitialized_; }
    const std::shared_ptr<const AppsflyerConfiguration>& configuration() const { return configuration_; }

  protected:
    void OnDestroy() override;

    engine::Attribution& Sdk();
    // Asks for the conversion data; the answer comes back as AppsFlyerTrackerCallbacks.
    void RequestConversionData(const std::string& receiver);
    void SetInitialized() { isInitialized_ = true; }

  private:
    std::shared_ptr<engine::Attribution> sdk_;
    std::shared_ptr<const AppsflyerConfiguration> configuration_;
    std::optional<uint64_t> conversionListener_;
    bool isInitialized_ = false;
};

}  // namespace vornex

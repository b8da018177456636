#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/Attribution.h"

namespace engine {

class World;

// The attribution SDK of desktop and test runs: no network, but it answers like one. Every rich event
// it is handed goes into the world's event store under the attribution sink, to be sent on from there,
// and a conversion request is answered kConversionDelaySeconds of real time later, once per request.
// Events are taken before Init as well, as the real SDK does.
class LocalAttribution : public Attribution {
  public:
    static constexpr double kConversionDelaySeconds = 2.0;

    explicit LocalAttribution(World& world) : world_(world) {}

    struct RichEvent {
        std::string name;
        Values values;
    };

    void SetDevKey(const std::string& devKey) override { devKey_ = devKey; }
    void SetAppId(const std::string& appId) override { appId_ = appId; }
    void Init(const std::string& devKey, const std::string& receiver) override;
    void LoadConversionData(const std::string& receiver) override;
    void TrackAppLaunch() override { ++launches_; }
    void TrackRichEvent(const std::string& eventName, const Values& values) override;
    void Advance(double realSeconds) override;

    const std::string& devKey() const { return devKey_; }
    const std::string& appId() const { return appId_; }
    bool initialised() const { return initialised_; }
    const std::string& receiver() const { return receiver_; }
    int launches() const { return launches_; }
    // Every rich event of this run, in order.
    const std::vector<RichEvent>& events() const { return events_; }

  private:
    struct Request {
        std::string receiver;
        double answerIn = kConversionDelaySeconds;
    };

    World& world_;
    std::string devKey_;
    std::string appId_;
    std::string receiver_;
    std::vector<Request> requests_;
    std::vector<RichEvent> events_;
    int launches_ = 0;
    bool initialised_ = false;
};

}  // namespace engine

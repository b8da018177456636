#pragma once

#include <optional>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/LocalSdkSettings.h"

namespace engine {

class World;

// The analytics SDK of desktop and test runs. Its dependency check takes the configured real seconds
// and finds the configured status; the answer is given on a worker thread, as a device's is, and the
// pulse that ends the wait also waits for that thread, so a run on the virtual clock sees the answer
// on the same frame every time. Events go into the world's event store under the analytics sink.
//
// The settings come from the asset LocalSdkSettings::kPath at the first check, unless Configure set
// them first.
class LocalAnalyticsSdk : public AnalyticsSdk {
  public:
    explicit LocalAnalyticsSdk(World& world);

    void Configure(const LocalSdkSettings& settings);

    void CheckAndFixDependencies(CheckDone done) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;
    void Advance(double realSeconds) override;

    bool checking() const { return checkIn_.has_value(); }

  private:
    void Answer();

    World& world_;
    std::optional<LocalSdkSettings> settings_;
    std::vector<CheckDone> waiting_;
    std::optional<double> checkIn_;  // real seconds until the check answers, while one runs
};

}  // namespace engine

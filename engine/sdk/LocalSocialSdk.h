#pragma once

#include <optional>
#include <vector>

#include "engine/sdk/LocalSdkSettings.h"
#include "engine/sdk/SocialSdk.h"

namespace engine {

class World;

// The social SDK of desktop and test runs. Init completes the configured number of frames later,
// initialised or not as configured. Activations and app events go into the world's event store under
// the social sink. Its own screens are played by CoverGame, whose change of visibility reaches the
// game on the next pulse, as a device's dialog would.
//
// The settings come from the asset LocalSdkSettings::kPath at Init, unless Configure set them first.
class LocalSocialSdk : public SocialSdk {
  public:
    static constexpr std::string_view kActivateEvent = "activate_app";

    explicit LocalSocialSdk(World& world);

    void Configure(const LocalSdkSettings& settings);

    bool IsInitialized() const override { return initialized_; }
    void Init(InitDone onInitComplete, Visibility onVisibilityChanged) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const nlohmann::ordered_json& parameters) override;
    void Advance(double realSeconds) override;

    // The SDK's own screens come up over the game (true) or go away (false).
    void CoverGame(bool covered);
    bool gameCovered() const { return covered_; }
    int activations() const { return activations_; }

  private:
    World& world_;
    std::optional<LocalSdkSettings> settings_;
    InitDone onInitComplete_;
    Visibility onVisibilityChanged_;
    std::optional<int> initIn_;  // frames until Init completes, while it runs
    std::vector<bool> visibilityChanges_;
    bool initialized_ = false;
    bool covered_ = false;
    int activations_ = 0;
};

}  // namespace engine

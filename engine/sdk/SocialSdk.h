#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// A social SDK as the game sees it: initialised once, told each time the app is activated, and given
// app events with named parameters. Its own screens (a login, a share dialog) may cover the game;
// it says so through the visibility callback given to Init, with false when they hide the game and
// true when it is shown again. Callbacks come on the main thread, from Advance, never from inside the
// call that caused them.
class SocialSdk {
  public:
    using InitDone = std::function<void()>;
    using Visibility = std::function<void(bool isGameShown)>;

    SocialSdk() = default;
    virtual ~SocialSdk() = default;
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs once initialising has ended, whether or not it succeeded.
    virtual void Init(InitDone onInitComplete, Visibility onVisibilityChanged) = 0;
    virtual void ActivateApp() = 0;
    // `parameters` is an object of named values. Dropped, with a warning, before initialising ends.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const nlohmann::ordered_json& parameters) = 0;
    // The main loop's pulse, once a frame with the real seconds since the last one.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace engine

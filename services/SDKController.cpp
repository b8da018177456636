#include "services/SDKController.h"

#include "core/KOZ.h"
#include "core/SingletonComponent.h"
#include "engine/platform/Application.h"
#include "engine/platform/Json.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AnalyticsRecord.h"
#include "engine/sdk/AnalyticsSdkService.h"
#include "engine/sdk/SocialSdkService.h"

namespace {

// What a value reads as when an SDK takes only text: a text as itself, a flag as "True" or "False".
std::string AsText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return KOZ::ToText(value.get<bool>());
    return engine::DumpJson(value);
}

}  // namespace

SDKController* SDKController::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    engine::Ref<engine::Component>& known =
        world->Get<SingletonRegistry>().For(typeid(SDKController)).instance;
    if (!known) known = world->FindFirst<SDKController>();
    if (!known) known = &world->CreateObject("SDKController").AddComponent<SDKController>();
    return static_cast<SDKController*>(known.get());
}

void SDKController::Awake() {
    Init();
    world().DontDestroyOnLoad(object());
    world().time().targetFrameRate = kTargetFrameRate;
    CheckAnalyticsDependencies();
    StartSocialSdk();
}

void SDKController::Start() {
    KOZ::isDebugBuild = world().Get<engine::Application>().isDevelopmentBuild();
}

void SDKController::Init() {
    // Cross-promotion starts here: the cached list, then its download.
}

// The analytics and social SDKs.

SDKController* SDKController::Find() {
    engine::World* world = engine::World::CurrentOrNull();
    return world ? world->FindFirst<SDKController>() : nullptr;
}

void SDKController::SendFirebaseAnalytics(const std::string& eventName, const std::string& parameterName,
                                          const std::string& parameterValue) {
    SDKController* controller = Find();
    if (!controller || !controller->IsFirebaseReady()) return;
    controller->world().Get<engine::AnalyticsSdkService>().sdk().LogEvent(eventName, parameterName,
                                                                          parameterValue);
    engine::AnalyticsRecord::Add(engine::AnalyticsRecord::Sink::Sdk, eventName, parameterName,
                                 parameterValue);
}

void SDKController::SendFacebookAnalytic(const std::string& eventName, const std::string& parameterName,
                                         const nlohmann::ordered_json& parameterValue) {
    if (engine::World* world = engine::World::CurrentOrNull())
        world->Get<engine::SocialSdkService>().sdk().LogAppEvent(eventName, std::nullopt,
                                                                 {{parameterName, parameterValue}});
    SendFirebaseAnalytics(eventName, parameterName, AsText(parameterValue));
}

void SDKController::CheckAnalyticsDependencies() {
    world().Get<engine::AnalyticsSdkService>().sdk().CheckAndFixDependencies(
        [ready = isFirebaseReady_](engine::DependencyStatus status) {
            const std::string name(engine::DependencyStatusName(status));
            ready->store(status == engine::DependencyStatus::Available);
            if (!ready->load()) KOZ::LogError("Could not resolve all Firebase dependencies: " + name);
            KOZ::Log("IsFirebaseReady: " + KOZ::ToText(ready->load()) + "----Dependency Status: " + name);
        });
}

void SDKController::StartSocialSdk() {
    engine::SocialSdk& social = world().Get<engine::SocialSdkService>().sdk();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    engine::Ref<SDKController> self = this;
    social.Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnGameVisibilityChanged(isGameShown);
        });
}

void SDKController::InitCallback() {
    engine::SocialSdk& social = world().Get<engine::SocialSdkService>().sdk();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        KOZ::Log("Failed to Initialize the Facebook SDK");
}

void SDKController::OnGameVisibilityChanged(bool isGameShown) {
    engine::Time& time = world().time();
    if (!isGameShown) {
        // A second hide while hidden must not take the paused 0 for the game's own scale.
        if (!timeScaleWhileShown_) timeScaleWhileShown_ = time.timeScale;
        time.timeScale = 0;
    } else if (timeScaleWhileShown_) {
        time.timeScale = *timeScaleWhileShown_;
        timeScaleWhileShown_.reset();
    }
}

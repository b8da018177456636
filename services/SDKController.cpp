#include "services/SDKController.h"

#include "core/KOZ.h"
#include "core/SingletonComponent.h"
#include "engine/assets/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlQuery.h"
#include "engine/platform/Application.h"
#include "engine/platform/Json.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AnalyticsRecord.h"
#include "engine/sdk/AnalyticsSdkService.h"
#include "engine/sdk/SocialSdkService.h"
#include "services/CPVideo.h"
#include "services/CrossPromoList.h"
#include "services/CrossPromoSetting.h"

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
    // Cross-promotion starts here: the server and this game's name, the cached list, then its download.
    if (urlAds.empty()) urlAds = CrossPromoSetting::Endpoint(world().Get<engine::Resources>());
    if (packageApp.empty()) packageApp = world().Get<engine::Application>().packageId();
    platform = 1;
    const std::string cached = engine::Preferences::Of(world()).GetString(kCacheKey);
    if (std::optional<CrossPromoList::Parsed> parsed = CrossPromoList::ParseCached(cached))
        cpApps = std::move(parsed->apps);
    else if (!cached.empty())
        KOZ::LogWarning("The cached cross-promotion list is unreadable; waiting for a new one");
    LoadCPVideo();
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

// Cross-promotion.

void SDKController::LoadCPVideo() {
    if (!crossPromotionOn()) return;
    StartRoutine(_LoadCPVideo());
}

std::string SDKController::RequestUrl() const {
    return engine::UrlQuery::Append(urlAds, {{"pkg", packageApp}, {"plt", std::to_string(platform)}});
}

engine::HttpRequest SDKController::ListRequest() const {
    engine::HttpRequest request = engine::HttpRequest::Get(RequestUrl());
    request.limits = listLimits;
    return request;
}

engine::Routine SDKController::_LoadCPVideo() {
    // 1. One download at a time: a second ask while one runs is already answered by it.
    const std::optional<CrossPromoDownloads::Ticket> ticket = downloads_.Begin();
    if (!ticket) co_return;
    // 2. Ask the server and wait, never holding a frame.
    const auto call = world().Get<engine::HttpClient>().Send(ListRequest());
    co_await engine::HttpCall::WaitUntilDone(call);
    downloads_.End(*ticket);
    // 3. A failed request leaves the list as it was.
    if (!call->response().ok) {
        KOZ::LogWarning("Cross-promotion list not downloaded: " + call->response().error);
        co_return;
    }
    if (!downloads_.Accept(*ticket)) co_return;
    TakeAnswer(call->response().body);
}

void SDKController::TakeAnswer(const std::string& body) {
    std::string why;
    std::optional<CrossPromoList::Parsed> parsed = CrossPromoList::ParseAnswer(body, why);
    if (!parsed) {
        KOZ::LogWarning("Cross-promotion list refused: " + why);
        return;
    }
    // A list with every app refused is a broken answer, not an empty one; the list in use stays.
    if (parsed->apps.Apps.empty() && parsed->dropped > 0) {
        KOZ::LogWarning("Cross-promotion list refused: none of its " + std::to_string(parsed->dropped) +
                        " app(s) passed the checks");
        return;
    }
    if (parsed->dropped > 0)
        KOZ::LogWarning("Cross-promotion list: " + std::to_string(parsed->dropped) +
                        " app(s) refused (bad text, or an address that is not an https store or trailer)");
    // Only what passed the checks is kept, and only that reaches the cache.
    engine::PrefStore& store = engine::Preferences::Of(world());
    store.SetString(kCacheKey, CrossPromoList::Serialise(parsed->apps));
    store.Save();
    cpApps = std::move(parsed->apps);
    isLoaded = true;
}

bool SDKController::HasOtherApp() const {
    if (!cpApps) return false;
    for (const B_App& app : cpApps->Apps)
        if (app.AppPackage != packageApp) return true;
    return false;
}

std::optional<B_App> SDKController::GetApp() {
    if (!cpApps) return std::nullopt;
    std::vector<const B_App*> others;
    for (const B_App& app : cpApps->Apps)
        if (app.AppPackage != packageApp) others.push_back(&app);
    if (others.empty()) return std::nullopt;
    const auto pick = world().Get<engine::Random>().Range(0, static_cast<int>(others.size()));
    return *others[static_cast<std::size_t>(pick)];
}

void SDKController::ShowCPVideo() {
    // Off means off: not even a cached trailer, which would be fetched from the network too.
    if (!crossPromotionOn()) return;
    // 1. A trailer chosen before: when the list is gone, fetch it; a chosen self is drawn again.
    const bool listMissing = !cpApps;
    if (currentCpApp && !listMissing && !cpApps->Apps.empty() && currentCpApp->AppPackage == packageApp)
        currentCpApp = GetApp();
    // 2. Refresh a missing list, or one that came from the cache, and use what is there meanwhile.
    if (listMissing || !isLoaded) {
        if (listMissing) isLoaded = false;
        LoadCPVideo();
    }
    // 3. Nothing to play without a player or a list with another game on it.
    if (!cpVideo) return;
    if (listMissing || cpApps->Apps.empty()) {
        LoadCPVideo();
        return;
    }
    if (!HasOtherApp()) return;
    // 4. A new draw every other time, so each game's trailer plays twice in a row.
    if (roll % 2 == 0 || !currentCpApp) currentCpApp = GetApp();
    ++roll;
    // 5. Play it over everything.
    if (currentCpApp) cpVideo->Play(currentCpApp->AppTitle, currentCpApp->VideoURL, currentCpApp->AppURL);
}

void SDKController::HideCPVideo() {
    if (cpVideo) cpVideo->Stop();
}

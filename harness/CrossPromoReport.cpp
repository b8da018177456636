/*
 * Fills the dump's "crossPromotion" section from the SDK controller, its app list, its trailer
 * overlay and the settings screen. Without a controller the section gets no keys; with one, a part
 * that does not exist is written as null and its key stays.
 */
#include "harness/CrossPromoReport.h"

#include <nlohmann/json.hpp>

#include "engine/platform/StateReport.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/CPVideo.h"
#include "services/SDKController.h"
#include "ui/UIManager.h"
#include "ui/UISettings.h"

namespace {

using Json = nlohmann::ordered_json;

// An overlay that is inactive in the hierarchy gives null, just as no overlay does. A visible one
// without a player still gives an object, with state "none" and 0 frames.
Json Trailer(const CPVideo& video) {
    if (!video.object().activeInHierarchy()) return nullptr;
    const engine::VideoPlayer* player = video.videoPlayer.get();
    return Json{{"title", video.gameTitle ? video.gameTitle->text() : ""},
                {"store", video.urlClicked},
                {"video", player ? player->url : ""},
                {"state", player ? engine::VideoPlayer::StateName(player->state()) : "none"},
                {"frames", player ? player->framesShown() : 0}};
}

void ReportCrossPromotion(Json& out) {
    const SDKController* sdk = SDKController::Instance();
    if (!sdk) return;
    Json apps = Json::array();
    if (sdk->cpApps)
        for (const B_App& app : sdk->cpApps->Apps)
            apps.push_back(app.AppPackage);
    out["on"] = sdk->crossPromotionOn();
    out["request"] = sdk->crossPromotionOn() ? Json(sdk->RequestUrl()) : Json(nullptr);
    out["downloading"] = sdk->downloadInFlight();
    out["isLoaded"] = sdk->isLoaded;
    // Null means there is no list, while an empty array means a list without apps.
    out["apps"] = sdk->cpApps ? apps : Json(nullptr);
    out["roll"] = sdk->roll;
    // The current app is optional, so it is tested before its package name is read.
    out["current"] = sdk->currentCpApp ? Json(sdk->currentCpApp->AppPackage) : Json(nullptr);
    out["trailer"] = sdk->cpVideo ? Trailer(*sdk->cpVideo) : Json(nullptr);
    // Whether the settings screen offers the trailers at all, shown or not at the moment.
    const UIManager* ui = UIManager::Instance();
    const UISettings* settings = ui ? ui->uiSettings.get() : nullptr;
    out["moreGames"] =
        settings && settings->moreGames ? Json(settings->moreGames->object().activeSelf()) : Json(nullptr);
}

}  // namespace

void CrossPromoReport::Install(engine::World& world) {
    world.Get<engine::StateReport>().Add("crossPromotion", ReportCrossPromotion);
}

/*
 * Shows and hides a trailer overlay by switching its object on and off. Play fills in the titles
 * and addresses and activates the object, Stop deactivates it, and the enable and disable hooks
 * hold and release the back key. Widget references may be empty, and the steps that need them are
 * then skipped.
 */
#include "services/CPVideo.h"

#include "core/KOZ.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/CrossPromoList.h"
#include "ui/UiFeedback.h"

void CPVideo::Awake() {
    if (getIt)
        getIt->onClick.AddListener([this] {
            UiFeedback::Accept();
            Clicked();
        });
    if (close)
        close->onClick.AddListener([this] {
            UiFeedback::Accept();
            Stop();
        });
}

void CPVideo::OnEnable() {
    world().Get<engine::Input>().HoldBack();
}

void CPVideo::OnDisable() {
    // Found, not got: at shutdown the input may already be gone.
    if (engine::Input* input = world().Find<engine::Input>()) input->ReleaseBack();
}

void CPVideo::Play(const std::string& title, const std::string& urlVideo, const std::string& storeUrl) {
    if (gameTitle) gameTitle->SetText(title);
    if (cardTitle) cardTitle->SetText(title);
    // Set before the object is activated, so the overlay does not come up with the previous game's
    // store page.
    urlClicked = storeUrl;
    object().SetActive(true);
    object().SetAsLastSibling();
    if (videoPlayer) {
        videoPlayer->url = urlVideo;
        videoPlayer->Play();
    }
}

void CPVideo::Clicked() {
    // Without an address the button gives its feedback and nothing more.
    if (urlClicked.empty()) return;
    // The list was checked when it arrived, but this is where the address leaves the game.
    if (!CrossPromoList::IsStoreUrl(urlClicked)) {
        KOZ::LogWarning("Not a store page, not opened");
        return;
    }
    world().Get<engine::Application>().OpenURL(urlClicked);
}

void CPVideo::Stop() {
    if (videoPlayer) videoPlayer->Stop();
    object().SetActive(false);
}

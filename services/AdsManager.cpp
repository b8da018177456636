/*
 * Turns ad events into flags and acts on them once a frame: the close handlers only record what
 * happened, and Update runs the reward callbacks and pauses or resumes the audio.
 */
#include "services/AdsManager.h"

#include "core/KOZ.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"

void AdsManager::HandleRewardedOnAdClosed() {
    adsClosed = true;
    closeRewarded = true;
}

void AdsManager::HandleOnInterstitialAdClosed() {
    KOZ::Log("HandleAdClosed event received");
    adsClosed = true;
}

void AdsManager::HandleOnAdLoaded() {
    KOZ::Log("HandleAdLoaded event received");
}

void AdsManager::HandleOnAdOpened() {
    KOZ::Log("HandleAdOpened event received");
}

void AdsManager::HandleOnAdClosed() {
    KOZ::Log("HandleAdClosed event received");
}

void AdsManager::HandleOnAdLeavingApplication() {
    KOZ::Log("HandleAdLeavingApplication event received");
}

void AdsManager::DisableSoundForAds(bool isDisable) {
    world().Get<engine::AudioSystem>().SetPaused(isDisable);
}

void AdsManager::Update() {
    if (closeRewarded) {
        // A claimed reward with no earned callback set runs nothing; the cancelled one belongs to
        // a close without a claim.
        if (claimRewarded) {
            claimRewarded = false;
            if (actionEarnReward) actionEarnReward();
        } else if (actionCancelReward) {
            actionCancelReward();
        }
        closeRewarded = false;
    }
    // Opened is handled before closed, so when both are set in one frame the audio ends up
    // running.
    if (adsOpened) {
        adsOpened = false;
        DisableSoundForAds(true);
    }
    if (adsClosed) {
        adsClosed = false;
        DisableSoundForAds(false);
    }
}

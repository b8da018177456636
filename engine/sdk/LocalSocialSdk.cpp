/*
 * Plays the social SDK with frame countdowns and queues instead of a real service. Init and
 * CoverGame only note what is to happen; Advance later completes the initialising and delivers the
 * visibility changes, so callbacks run from the pulse. Until a completion has set initialized_,
 * activations and app events are dropped with a warning; afterwards they are recorded in the event
 * store.
 */
#include "engine/sdk/LocalSocialSdk.h"

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"

namespace engine {

LocalSocialSdk::LocalSocialSdk(World& world) : world_(world) {}

void LocalSocialSdk::Configure(const LocalSdkSettings& settings) {
    settings_ = settings;
}

void LocalSocialSdk::Init(InitDone onInitComplete, Visibility onVisibilityChanged) {
    // Loaded once at most: later calls to Init reuse the settings already held.
    if (!settings_) settings_ = LocalSdkSettings::Load(world_);
    onInitComplete_ = std::move(onInitComplete);
    onVisibilityChanged_ = std::move(onVisibilityChanged);
    if (!initialized_) initIn_ = settings_->socialInitFrames;
}

void LocalSocialSdk::ActivateApp() {
    if (!initialized_) {
        Log::Warning("Social stand-in: activation before initialising; ignored");
        return;
    }
    ++activations_;
    world_.Get<EventStoreService>().Record(EventStore::kSocialSink, kActivateEvent,
                                           nlohmann::ordered_json::object());
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                 const nlohmann::ordered_json& parameters) {
    if (!initialized_) {
        Log::Warning("Social stand-in: \"" + name + "\" sent before initialising; dropped");
        return;
    }
    // The copy must be an object, because adding a member by key throws on an array or a plain
    // value. A parameter already named "_valueToSum" is overwritten by the argument.
    nlohmann::ordered_json kept = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    if (valueToSum) kept["_valueToSum"] = *valueToSum;
    world_.Get<EventStoreService>().Record(EventStore::kSocialSink, name, std::move(kept));
}

void LocalSocialSdk::CoverGame(bool covered) {
    // Only real changes are queued, so covering twice in a row reports once.
    if (covered == covered_) return;
    covered_ = covered;
    visibilityChanges_.push_back(!covered);
}

void LocalSocialSdk::Advance(double /*realSeconds*/) {
    // With 2 frames, the first pulse leaves 1 and the second reaches 0 and completes. The
    // countdown is cleared before the callback, so an Init made inside it can start a new one.
    if (initIn_ && --*initIn_ <= 0) {
        initIn_.reset();
        initialized_ = settings_->socialInitSucceeds;
        if (InitDone done = onInitComplete_) done();
    }
    // Swapped out before delivery: a callback that calls CoverGame fills the member list, not the
    // one being looped over, and that change waits for the next pulse.
    std::vector<bool> changes;
    changes.swap(visibilityChanges_);
    for (const bool shown : changes)
        if (Visibility tell = onVisibilityChanged_) tell(shown);
}

}  // namespace engine

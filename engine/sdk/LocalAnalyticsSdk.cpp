/*
 * Answers dependency checks after a wait in real seconds and records events in the world's event
 * store. CheckAndFixDependencies queues the callback and starts the countdown, Advance runs it
 * down, and Answer calls the queued callbacks on a worker thread.
 */
#include "engine/sdk/LocalAnalyticsSdk.h"

#include <thread>

#include "engine/runtime/World.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"

namespace engine {

LocalAnalyticsSdk::LocalAnalyticsSdk(World& world) : world_(world) {}

void LocalAnalyticsSdk::Configure(const LocalSdkSettings& settings) {
    settings_ = settings;
}

void LocalAnalyticsSdk::CheckAndFixDependencies(CheckDone done) {
    if (!settings_) settings_ = LocalSdkSettings::Load(world_);
    waiting_.push_back(std::move(done));
    // A check asked for during a countdown joins it without restarting it, and both get the same
    // answer.
    if (!checkIn_) checkIn_ = settings_->analyticsCheckSeconds;
}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    world_.Get<EventStoreService>().Record(EventStore::kAnalyticsSink, name,
                                           {{parameterName, parameterValue}});
}

namespace {

// Frame times do not add up exactly (ten frames of 0.1 fall short of 1.0); a check due within this of
// now is done.
constexpr double kRounding = 1e-9;

}  // namespace

void LocalAnalyticsSdk::Advance(double realSeconds) {
    if (!checkIn_) return;
    *checkIn_ -= realSeconds;
    if (*checkIn_ > kRounding) return;
    // Cleared before answering, so a callback that asks again starts a new countdown.
    checkIn_.reset();
    Answer();
}

void LocalAnalyticsSdk::Answer() {
    std::vector<CheckDone> answered;
    answered.swap(waiting_);
    const DependencyStatus status = settings_->analyticsStatus;
    std::thread worker([&answered, status] {
        for (const CheckDone& done : answered)
            if (done) done(status);
    });
    // The worker refers to the local list, so it must finish before this returns.
    worker.join();
}

}  // namespace engine

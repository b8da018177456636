/*
 * Empties the event store batch by batch over HTTP, driven by the Update phase of each frame.
 * Advance first settles a finished request, then counts down one shared wait, which serves both
 * the idle pause and the back-off, and then sends the oldest events. The ids in flight link a
 * request to the events that Finish removes.
 */
#include "engine/sdk/EventUploader.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/net/HttpCall.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"

namespace engine {

namespace {

std::string BatchBody(const std::vector<StoredEvent>& events) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const StoredEvent& event : events) {
        nlohmann::ordered_json entry{{"id", event.id}};
        entry.update(event.AsJson());
        list.push_back(std::move(entry));
    }
    const nlohmann::ordered_json body{{"events", std::move(list)}};
    // Text that is not valid UTF-8 gets replacement characters; with the default handler dump
    // would throw, and one bad event would block its batch.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

EventUploader::EventUploader(World& world) : world_(world) {}

EventUploader::~EventUploader() = default;

void EventUploader::Configure(Settings settings) {
    settings_ = std::move(settings);
    const bool sendable = HttpClient::IsSendableUrl(settings_.collector);
    if (!settings_.collector.empty() && !sendable)
        Log::Warning("Event upload: the collector address is not a plain https address; nothing is sent");
    enabled_ = settings_.consent && sendable;
}

double EventUploader::RetryDelay(int failures) {
    // The first failure waits 5 s, the second 10 s, the sixth 160 s, and the seventh 300 s instead
    // of 320 s. Capping the exponent keeps the power small however long the failures go on.
    const double delay = kFirstRetrySeconds * std::pow(2.0, std::min(failures - 1, 30));
    return std::min(delay, kMaxRetrySeconds);
}

void EventUploader::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Update) Advance(world_.time().unscaledDeltaTime);
}

void EventUploader::Advance(double seconds) {
    // Settled before the enabled check, so a batch already sent is still removed from the store
    // after uploads are turned off.
    if (call_) {
        if (!call_->isDone()) return;
        Finish();
    }
    if (!enabled_) return;
    wait_ -= seconds;
    if (wait_ > 0) return;
    SendOldest();
}

void EventUploader::SendOldest() {
    const std::vector<StoredEvent> batch = world_.Get<EventStoreService>().store().Oldest(kBatchSize);
    if (batch.empty()) {
        wait_ = kIdleSeconds;
        return;
    }
    // Ids are kept and not just a count, because the store may gain or drop events while the
    // request is under way.
    inFlight_.clear();
    for (const StoredEvent& event : batch)
        inFlight_.push_back(event.id);
    HttpRequest request = HttpRequest::Post(settings_.collector, BatchBody(batch));
    request.headers.emplace_back("Content-Type", "application/json");
    request.limits.maxResponseBytes = kMaxAnswerBytes;
    request.limits.maxRedirects = 0;
    call_ = world_.Get<HttpClient>().Send(std::move(request));
}

void EventUploader::Finish() {
    const HttpResponse& response = call_->response();
    if (response.ok) {
        world_.Get<EventStoreService>().store().Remove(inFlight_);
        failures_ = 0;
        // With no wait left, Advance goes on to send the next batch in the same frame, so a
        // backlog drains without idle pauses.
        wait_ = 0;
    } else {
        ++failures_;
        wait_ = RetryDelay(failures_);
        Log::Warning("Event upload failed (" + response.error + "); the " + std::to_string(inFlight_.size()) +
                     " events stay stored and go again in " + std::to_string(int(wait_)) + " s");
    }
    call_.reset();
    inFlight_.clear();
}

}  // namespace engine

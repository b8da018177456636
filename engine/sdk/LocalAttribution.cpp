/*
 * Keeps what the game reports and answers conversion requests after a delay. TrackRichEvent puts
 * each event in events_ and in the world's event store; LoadConversionData queues a receiver,
 * which a later Advance raises through onConversionDataReceived.
 */
#include "engine/sdk/LocalAttribution.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/runtime/World.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"

namespace engine {

void LocalAttribution::Init(const std::string& devKey, const std::string& receiver) {
    devKey_ = devKey;
    receiver_ = receiver;
    initialised_ = true;
}

void LocalAttribution::LoadConversionData(const std::string& receiver) {
    requests_.push_back({receiver});
}

void LocalAttribution::TrackRichEvent(const std::string& eventName, const Values& values) {
    events_.push_back({eventName, values});
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values)
        parameters[key] = value;
    world_.Get<EventStoreService>().Record(EventStore::kAttributionSink, eventName, std::move(parameters));
}

void LocalAttribution::Advance(double realSeconds) {
    std::vector<std::string> due;
    std::erase_if(requests_, [&](Request& request) {
        request.answerIn -= realSeconds;
        // Reaching exactly zero counts as due: steps of 1.5 and 0.5 use up the 2 seconds and
        // answer on the second. Returning true drops the request, so its receiver can be moved
        // out.
        if (request.answerIn > 0) return false;
        due.push_back(std::move(request.receiver));
        return true;
    });
    // Raised after the list is settled: a handler may well ask again.
    for (const std::string& receiver : due)
        onConversionDataReceived.Invoke(receiver);
}

}  // namespace engine

#include "engine/sdk/LocalAttribution.h"

#include <utility>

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
}

void LocalAttribution::Advance(double realSeconds) {
    std::vector<std::string> due;
    std::erase_if(requests_, [&](Request& request) {
        request.answerIn -= realSeconds;
        if (request.answerIn > 0) return false;
        due.push_back(std::move(request.receiver));
        return true;
    });
    // Raised after the list is settled: a handler may well ask again.
    for (const std::string& receiver : due)
        onConversionDataReceived.Invoke(receiver);
}

}  // namespace engine

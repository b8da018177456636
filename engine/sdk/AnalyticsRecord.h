#pragma once

#include <string>
#include <vector>

namespace engine {

class World;

// What the game handed its two analytics sinks in a run, for the headless driver's state: the section
// "analytics" lists, per sink, every event as [name, parameter, value] in the order sent (for the
// analytics SDK, those it was given once its dependency check allowed). Only a run that installs a
// record keeps one; what is sent on later is in the event store.
class AnalyticsRecord {
  public:
    enum class Sink { Attribution, Sdk };

    struct Event {
        std::string name;
        std::string parameter;
        std::string value;
    };

    // Creates the record in `world` and adds its section to the world's state report.
    static void Install(World& world);
    // Appends to the running world's record, if it has one.
    static void Add(Sink sink, const std::string& name, const std::string& parameter,
                    const std::string& value);

    const std::vector<Event>& events(Sink sink) const {
        return sink == Sink::Attribution ? attribution_ : sdk_;
    }

  private:
    std::vector<Event> attribution_;
    std::vector<Event> sdk_;
};

}  // namespace engine

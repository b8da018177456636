#pragma once

#include <vector>

#include "engine/runtime/Time.h"
#include "engine/sdk/Vibration.h"

namespace engine {

// A phone's motor for tests: remembers each request with the clocks of the moment it came in.
class RecordingVibration : public Vibration {
  public:
    struct Request {
        int milliseconds = 0;
        double gameTime = 0;
        double realTime = 0;
    };

    // Stamps requests from `clock` (usually world.time()), which must outlive the recorder.
    explicit RecordingVibration(const Time& clock) : clock_(clock) {}

    void Vibrate(int milliseconds) override;
    const std::vector<Request>& requests() const { return requests_; }
    void Clear() { requests_.clear(); }

  private:
    const Time& clock_;
    std::vector<Request> requests_;
};

}  // namespace engine

/*
 * Logs each request with both clock readings taken on arrival.
 */
#include "platform/headless/RecordingVibration.h"

namespace engine {

void RecordingVibration::Vibrate(int milliseconds) {
    requests_.push_back(Request{milliseconds, clock_.time, clock_.unscaledTime});
}

}  // namespace engine

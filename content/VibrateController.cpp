/*
 * Forwards pulse requests to Haptics and drops the result.
 */
#include "content/VibrateController.h"

#include "content/Haptics.h"

void VibrateController::DoVibrate(int64_t ms) {
    Haptics::Vibrate(ms);
}

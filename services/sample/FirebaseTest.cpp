/*
 * Starts a routine that sets a flag after one frame's wait.
 */
#include "services/sample/FirebaseTest.h"

#include "engine/runtime/Waits.h"

void FirebaseTest::Start() {
    StartRoutine(WaitAFrame());
}

engine::Routine FirebaseTest::WaitAFrame() {
    co_await engine::NextFrame();
    finished_ = true;
}

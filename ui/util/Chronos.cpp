/*
 * Runs delayed callbacks as routines on one runner object per world. Each public wait first calls
 * CheckInit, which makes the runner if there is none, then starts a routine that sleeps, marks the
 * first completed wait and calls back. The runner is found through the world's shared State.
 */
#include "ui/util/Chronos.h"

#include "core/KOZ.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

Chronos::State& Chronos::Shared() {
    return engine::World::Current().Get<State>();
}

Chronos* Chronos::instance() {
    return Shared().instance.get();
}

void Chronos::instance(Chronos* runner) {
    Shared().instance = runner;
}

void Chronos::CheckInit() {
    if (instance()) return;
    KOZ::Log("Chronos usage detected!!");
    KOZ::Log("Chronos Init...");
    engine::World& world = engine::World::Current();
    engine::Object& runner = world.CreateObject("[UTILITY]Chronos");
    runner.SetHidden(true);
    // Delayed screen changes must not die with a scene load.
    world.DontDestroyOnLoad(runner);
    // Stored at once, so a second wait requested before Start has run finds this runner and does
    // not create another.
    instance(&runner.AddComponent<Chronos>());
}

void Chronos::IsInitDone() {
    State& state = Shared();
    if (state.chronosInit) return;
    KOZ::Log("Chronos Init Done!");
    state.chronosInit = true;
}

void Chronos::WaitOnSecond(Action act, float delay) {
    CheckInit();
    instance()->StartRoutine(WaitScaled(std::move(act), delay));
}

void Chronos::WaitOnRealtimeSecond(Action act, float delay) {
    WaitOnRealtime(std::move(act), delay);
}

void Chronos::WaitOnRealtime(Action act, double seconds) {
    CheckInit();
    instance()->StartRoutine(WaitRealtime(std::move(act), seconds));
}

// The callback is taken by value, so the routine owns it for the whole wait; an empty one is
// skipped.
engine::Routine Chronos::WaitScaled(Action act, float delay) {
    co_await engine::WaitForSeconds(delay);
    IsInitDone();
    if (act) act();
}

engine::Routine Chronos::WaitRealtime(Action act, double seconds) {
    co_await engine::WaitForRealSeconds(seconds);
    IsInitDone();
    if (act) act();
}

void Chronos::Start() {
    Chronos* current = instance();
    // A second runner removes its own object and leaves the registered one, with its pending
    // waits, in place.
    if (current && current != this) {
        world().Destroy(object());
        return;
    }
    instance(this);
}

#pragma once

#include <functional>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// Runs a callback after a delay, in game or in real time, from a hidden runner object made on first
// use. The waits run on the runner, so they outlive whoever asked for them.
class Chronos : public engine::Component {
  public:
    using Action = std::function<void()>;

    static void WaitOnSecond(Action act, float delay);
    static void WaitOnRealtimeSecond(Action act, float delay);
    // The same for a delay given to the clock's full precision.
    static void WaitOnRealtime(Action act, double seconds);
    static void CheckInit();
    static void IsInitDone();
    static Chronos* instance();
    static void instance(Chronos* runner);

    // The class-wide state, kept with the running world so every run starts with no runner.
    struct State {
        engine::Ref<Chronos> instance;
        bool chronosInit = false;
    };

  protected:
    void Start() override;

  private:
    static State& Shared();
    static engine::Routine WaitScaled(Action act, float delay);
    static engine::Routine WaitRealtime(Action act, double seconds);
};

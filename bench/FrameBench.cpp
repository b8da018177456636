// The cost of one frame of the world with a busy scene: components that each do a little in Update,
// routines that wake every frame or every so often, and tweens that never stop. The time column is
// nanoseconds per World::Step; items per second are frames per second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Ticker : public Component {
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

class RoutineHost : public Component {};

Routine EveryFrame(int& wakes) {
    for (;;) {
        co_await NextFrame();
        ++wakes;
    }
}

Routine EverySoOften(double seconds, int& wakes) {
    for (;;) {
        co_await WaitForSeconds(seconds);
        ++wakes;
    }
}

// A long tween that starts over whenever it ends, so the number running never drops. The kinds take
// turns so transforms and plain values are both in the mix.
void StartShuttle(TweenEngine& tweens, Transform& transform, float* value, int kind, double duration) {
    auto again = [&tweens, &transform, value, kind, duration] {
        StartShuttle(tweens, transform, value, kind, duration);
    };
    float sign = transform.position().x > 0 ? -1.0f : 1.0f;
    switch (kind % 4) {
        case 0:
            tweens.Move(transform, {sign * 5.0f, 1.0f, 0.0f}, duration).OnComplete(again);
            break;
        case 1:
            tweens.Rotate(transform, glm::vec3(0.0f, sign * 170.0f, 0.0f), duration)
                .SetEase(Ease::InOutSine)
                .OnComplete(again);
            break;
        case 2:
            tweens.Scale(transform, sign > 0 ? 2.0f : 0.5f, duration)
                .SetEase(Ease::OutBack)
                .OnComplete(again);
            break;
        default:
            tweens
                .To([value] { return *value; }, [value](float v) { *value = v; }, *value > 0.5f ? 0.0f : 1.0f,
                    duration, TweenTarget(transform))
                .SetEase(Ease::Linear)
                .OnComplete(again);
            break;
    }
}

struct Scene {
    explicit Scene(int components, int routines, int tweenCount)
        : host(world.CreateObject("Routines").AddComponent<RoutineHost>()),
          tweens(world.Get<TweenEngine>()),
          values(size_t(tweenCount), 0.0f) {
        for (int i = 0; i < components; ++i)
            world.CreateObject("Ticker " + std::to_string(i)).AddComponent<Ticker>();
        for (int i = 0; i < routines; ++i) {
            if (i % 2 == 0)
                host.StartRoutine(EveryFrame(wakes));
            else
                host.StartRoutine(EverySoOften(0.05 * (1 + i % 7), wakes));
        }
        for (int i = 0; i < tweenCount; ++i) {
            Transform& t = world.CreateObject("Tweened " + std::to_string(i)).transform();
            // Mostly long, with a few short ones so restarts happen while measuring.
            double duration = i % 10 == 0 ? 0.25 : 2.0 + (i % 5);
            StartShuttle(tweens, t, &values[size_t(i)], i, duration);
        }
    }

    World world;
    RoutineHost& host;
    TweenEngine& tweens;
    std::vector<float> values;
    int wakes = 0;
};

void BM_WorldStep(benchmark::State& state) {
    const int components = int(state.range(0));
    const int routines = int(state.range(1));
    const int tweens = int(state.range(2));
    Scene scene(components, routines, tweens);
    for (int i = 0; i < 10; ++i)
        scene.world.Step(kFrame);

    for (auto _ : state)
        scene.world.Step(kFrame);

    if (scene.tweens.activeCount() != size_t(tweens) ||
        scene.world.routines().runningCount() != size_t(routines)) {
        state.SkipWithError("the scene stopped being busy while it was measured");
        return;
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// The full scene, then each part alone to see where the frame goes.
BENCHMARK(BM_WorldStep)
    ->ArgNames({"components", "routines", "tweens"})
    ->Args({1000, 200, 200})
    ->Args({1000, 0, 0})
    ->Args({0, 200, 0})
    ->Args({0, 0, 200});

BENCHMARK_MAIN();

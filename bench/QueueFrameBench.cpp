// The cost of one frame of the game itself, headless and without drawing: a stage of fifteen
// patients, all fifteen walking at once the whole time (the walk the queue uses when it moves on:
// the walk animation, a one-second eased move of one place in line and a turn towards it), on top of
// everything the running game keeps going on its own: the in-game screen with the first patient's
// card up, the board, the beats, the animators and the screen tweens. Each iteration is one 60 Hz frame; the
// counters are the median and the 99th percentile of the main thread's CPU time per frame.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/BenchGame.h"
#include "bench/support/ScratchDir.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/TweenEngine.h"
#include "gameplay/Character.h"
#include "gameplay/Facing.h"
#include "gameplay/LevelController.h"
#include "scene/stages/StageBuilder.h"
#include "scene/stages/StageLibrary.h"
#include "scene/stages/StageLoader.h"
#include "ui/UIManager.h"
#include "ui/UIMenu.h"

namespace {

constexpr int kPatients = 15;
constexpr double kWalk = 1.0;
constexpr double kTurn = 0.3;
constexpr long kFramesMeasured = 6000;

// Fifteen people in line for a mask and fever check, some passing and some not, in the four figures.
std::string FullQueueStage() {
    std::string patients;
    for (int i = 0; i < kPatients; ++i) {
        const bool masked = i % 3 != 1;
        const bool fever = i % 5 == 4;
        std::string status = std::string(masked ? R"("STAT_WEARING_MASK", )" : "") + R"("STAT_NOT_FAKE_ID")" +
                             (fever ? "" : R"(, "STAT_NOT_SICK_FEVER")");
        if (i) patients += ",";
        patients += R"({"status": [)" + status + R"(], "celcius": )" + (fever ? "38.6" : "36.6") +
                    R"(, "isMale": )" + (i % 2 ? "false" : "true") + R"(, "noChar": )" +
                    std::to_string(i % 4) + "}";
    }
    return R"({"rules": ["STAT_WEARING_MASK", "STAT_NOT_SICK_FEVER"],
               "beats": ["Beat1_Drums", "Beat1_Bass", "Beat1_Lead"],
               "confetti": {"position": [0, 2.6, 1.5]}, "patients": [)" +
           patients + "]}";
}

// One place forward, then one back, for ever, as the queue walks when it moves on: a routine of the
// patient's own that waits on each walk as the fight's walk to quarantine does.
engine::Routine Stroll(engine::Ref<Character> walker, float dz) {
    for (;;) {
        Character* patient = walker.get();
        if (!patient) co_return;
        engine::Transform& transform = patient->transform();
        const glm::vec3 to = transform.position() + glm::vec3(0.0f, 0.0f, dz);
        patient->isIdle = false;
        patient->AnimationController(Enums::DO_STATUS::WALK);
        Facing::Turn(transform, to, kTurn);
        engine::Tween walk = patient->world()
                                 .Get<engine::TweenEngine>()
                                 .Move(transform, to, kWalk)
                                 .SetEase(engine::Ease::InOutSine);
        co_await engine::WaitForTween(walk);
        dz = -dz;
    }
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    size_t rank = size_t(p * double(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

// The game on the virtual clock, past the menu's Play button and into the fifteen-patient stage.
bool EnterStage(BenchGame& game) {
    if (game.RunUntilMenu() < 0) return false;
    auto& resources = game.world().Get<engine::Resources>();
    StageLoader::Result parsed = StageLoader::Parse(FullQueueStage(), "1-1.json");
    if (!parsed.stage) return false;
    resources.RegisterTemplate(StageLibrary::TemplatePath(1, 1), StageBuilder::Template(*parsed.stage));
    UIManager* ui = UIManager::Instance();
    GameManager* manager = GameManager::Instance();
    if (!ui || !ui->uiMenu || !manager) return false;
    // Past the first stage's notice of the new virus, straight into play.
    manager->NewVirus(false);
    ui->uiMenu->Play();
    game.clock().RunUntil(
        [] {
            const GameManager* manager = GameManager::Instance();
            const UIManager* screens = UIManager::Instance();
            return manager && manager->levelController() && screens &&
                   screens->currState != Enums::UISTATE::MENU && !screens->raycastActive();
        },
        60 * 30);
    const std::vector<std::string> screens = ui->ActiveScreens();
    return manager->levelController() && ui->currState == Enums::UISTATE::INGAME &&
           std::find(screens.begin(), screens.end(), "gameplay") != screens.end() &&
           manager->levelController()->listCharacter().size() == size_t(kPatients);
}

void BM_FullQueueFrame(benchmark::State& state) {
    ScratchDir data("frame");
    BenchGame game(data.path(), engine::HeadlessClock::Mode::Virtual);
    if (!EnterStage(game)) {
        state.SkipWithError("the fifteen-patient stage did not start");
        return;
    }
    auto& tweens = game.world().Get<engine::TweenEngine>();
    for (const auto& patient : GameManager::Instance()->levelController()->listCharacter()) {
        if (!patient) continue;
        tweens.KillTweens(patient->transform());
        patient->StartRoutine(Stroll(patient, -LevelController::kPlaceInLine));
    }
    game.clock().RunFrames(120);

    std::vector<double> frames;
    frames.reserve(size_t(kFramesMeasured));
    for (auto _ : state) {
        const double before = ThreadCpuSeconds();
        game.clock().Tick();
        frames.push_back(ThreadCpuSeconds() - before);
    }

    if (tweens.activeCount() < size_t(kPatients) ||
        game.world().routines().runningCount() < size_t(kPatients)) {
        state.SkipWithError("the queue stopped walking while it was measured");
        return;
    }
    state.counters["median_us"] = Percentile(frames, 0.5) * 1e6;
    state.counters["p99_us"] = Percentile(frames, 0.99) * 1e6;
    state.counters["tweens"] = double(tweens.activeCount());
    state.counters["routines"] = double(game.world().routines().runningCount());
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_FullQueueFrame)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

/*
 * Builds a whole game inside the benchmark's process and runs it on a headless clock. The
 * constructor joins world, clock and script driver before building the scene; after that the game
 * advances as the clock is ticked, directly or through RunUntilMenu. StopRecording has to come
 * before ForgetLogLines, which otherwise does nothing.
 */
#include "bench/support/BenchGame.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/sdk/VibrationService.h"
#include "harness/ReportedScene.h"
#include "harness/StartupReport.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptDriver.h"
#include "ui/UIManager.h"

// quiet_ has no stream buffer, so whatever the driver writes to it is discarded.
BenchGame::BenchGame(const std::filesystem::path& dataDir, engine::HeadlessClock::Mode mode, uint64_t seed)
    : world_(std::make_unique<engine::World>()), quiet_(nullptr) {
    engine::Preferences::Install(*world_, dataDir);
    world_->Emplace<engine::Random>(seed);
    clock_ = std::make_unique<engine::HeadlessClock>(*world_, mode);
    driver_ = std::make_unique<engine::ScriptDriver>(*world_, *clock_, quiet_, quiet_);
    world_->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    ReportedScene::Build(*world_);
}

BenchGame::~BenchGame() {
    // Captures nest, so the newer one goes first.
    lines_.reset();
    // The driver was given references to the world and clock, so it goes while both still exist.
    driver_.reset();
    world_->Shutdown();
}

bool BenchGame::MenuOpen() const {
    return StartupReport::MenuOpen();
}

void BenchGame::StopRecording() {
    world_->Get<engine::AudioSystem>().SetBackend(nullptr);
    world_->Get<engine::VibrationService>().SetDevice(nullptr);
    // A repeated call keeps the capture already in place.
    if (!lines_) lines_ = std::make_unique<engine::LogCapture>(false);
}

void BenchGame::ForgetLogLines() {
    if (lines_) lines_->Take();
}

void BenchGame::Dump() {
    std::string error;
    if (std::optional<engine::Script> dump = engine::Script::Parse("dump\n", error)) driver_->Run(*dump);
}

// A missing UIManager or raycast counts as unsettled, a missing transition as gone.
bool BenchGame::Settled() const {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->raycast && !ui->raycastActive() &&
           !(ui->transition && ui->transition->activeInHierarchy());
}

long BenchGame::RunUntilMenu(long maxFrames) {
    long frames = clock_->RunUntil([this] { return MenuOpen(); }, maxFrames);
    // Asking again tells a menu that opened from frames that ran out.
    return MenuOpen() ? frames : -1;
}

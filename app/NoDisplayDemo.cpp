/*
 * Plays one stage with a bot on the virtual clock and sums it up, taking pictures when a camera
 * can be had. The options are first completed with an emptied data folder and a fixed seed; then
 * the world is prepared, the camera opened, the driver made and the game built, in that order. The
 * bot goes from menu to stage to result, and the exit code is 0 when the result is reached, 1 when
 * it is not and 2 when preparation fails.
 */
#include "app/NoDisplayDemo.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/GameSetup.h"
#include "app/WindowModule.h"
#include "engine/runtime/World.h"
#include "harness/bots/DemoBot.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"

namespace {

using Json = nlohmann::ordered_json;

// The bot's limit from the stage to its result, against 30 for the menu and 60 for getting into
// the stage.
constexpr double kStageSeconds = 240;

// An absent path gives a JSON null, so the summary prints "null" for it instead of throwing.
Json At(const Json& json, const char* pointer) {
    Json::json_pointer path(pointer);
    return json.contains(path) ? json.at(path) : Json();
}

// Frames are drawn only for the pictures; without GL the demo still plays, it just shows nothing.
class DemoCamera {
  public:
    DemoCamera(engine::World& world, engine::HeadlessClock& clock, std::filesystem::path folder)
        : world_(world), clock_(clock), folder_(std::move(folder)) {}

    // Each failure leaves pictures_ null, which Shoot takes as nothing to do. A build that has no
    // window module gets no message.
    void Open() {
        std::string error;
        const WindowModes* window = WindowModule::Modes(error);
        if (window) {
            pictures_ = window->demoPictures(world_, clock_, error);
            if (!pictures_) std::cout << "  (no offscreen GL either, so no screenshots: " << error << ")\n";
        } else if (WindowModule::Built()) {
            std::cout << "  (no screenshots: " << error << ")\n";
        }
    }

    void Shoot(const char* name) {
        if (!pictures_) return;
        std::filesystem::path file = folder_ / name;
        if (pictures_->Shoot(file)) std::cout << "  screenshot: " << file.string() << "\n";
    }

    void Close() { pictures_.reset(); }

  private:
    engine::World& world_;
    engine::HeadlessClock& clock_;
    std::filesystem::path folder_;
    std::unique_ptr<DemoPictures> pictures_;
};

// `level` is the state while the stage was played; the result screen has already moved it on.
void PrintSummary(const Json& state, const Json& level, int swipes, bool finished) {
    Json stage = At(state, "/game/stage");
    std::cout << "Stage " << At(level, "/game/saved/Stage").dump() << "-"
              << At(level, "/game/stage/currLevel").dump() << ": " << swipes << " verdicts swiped, "
              << At(stage, "/CorrectPerson").dump() << " of " << At(stage, "/TotalPerson").dump()
              << " patients judged right, money now " << At(state, "/game/saved/Money").dump()
              << (finished ? "" : " (stopped before the end)") << "\n";
}

}  // namespace

int RunNoDisplayDemo(const RunOptions& options) {
    std::cout << "checkpoint: no display here, so no window. Playing a short headless demo of the first "
                 "stage instead.\n";
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "checkpoint-demo";
    RunOptions demo = options;
    // Passing an error code keeps the folder calls below from throwing; the demo goes on whatever
    // they report.
    std::error_code ignored;
    if (demo.dataDir.empty()) {
        // A fresh start every time, and never the player's own progress.
        std::filesystem::remove_all(folder / "data", ignored);
        demo.dataDir = (folder / "data").string();
    }
    if (!demo.seed) demo.seed = 1;
    // Needed even with --data-dir, because the screenshots still go here.
    std::filesystem::create_directories(folder, ignored);

    engine::World world;
    std::string error;
    if (!GameSetup::Prepare(world, demo, error)) {
        std::cerr << "checkpoint: " << error << "\n";
        return 2;
    }
    int code = 0;
    {
        // The clock, camera, driver and bot refer to the world, so this block ends them before the
        // world shuts down.
        engine::HeadlessClock clock(world);
        DemoCamera camera(world, clock, folder);
        camera.Open();
        std::ostringstream quiet;
        engine::ScriptDriver driver(world, clock, quiet, std::cerr, engine::ScriptDriver::Recording::Off);
        GameSetup::Build(world, demo);
        DemoBot bot(world, driver);
        // Missing the menu or the stage costs only the picture: the bot still tries the next goal,
        // and RESULT alone decides the exit code.
        if (bot.PlayUntil("MENU", false, 30)) camera.Shoot("menu.png");
        if (bot.PlayUntil("INGAME", true, 60)) camera.Shoot("stage.png");
        Json level = driver.State();
        bool finished = bot.PlayUntil("RESULT", false, kStageSeconds);
        if (finished) {
            clock.RunSeconds(3);  // the stars fill in
            camera.Shoot("result.png");
        }
        PrintSummary(driver.State(), level, bot.swipes(), finished);
        code = finished ? 0 : 1;
        camera.Close();
    }
    world.Shutdown();
    return code;
}

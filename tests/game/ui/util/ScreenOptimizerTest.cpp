/*
 * Checks how ScreenOptimizer turns a frame rate into a screen size. The pure scale function is
 * tested first, then the direct resize, then the full path: CheckFPS starts a measurement,
 * simulated frames of a chosen length feed it, and after three seconds it picks a size once. The
 * remaining tests cover the idle state, the debug texts with the fixed percentages, and measuring
 * while game time stands still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/game/GameFixture.h"
#include "ui/util/ScreenOptimizer.h"

namespace {

class ScreenOptimizerTest : public GameFixture {
  protected:
    // The screen size is set before the component exists, and one frame runs before a test uses
    // it, because later sizes are worked out from the one it started with.
    ScreenOptimizer& Place(int width, int height) {
        world->Get<engine::Input>().SetScreenSize(width, height);
        auto& optimizer = world->CreateObject("Optimizer").AddComponent<ScreenOptimizer>();
        Frames(1);
        return optimizer;
    }
    engine::Screen screen() { return world->Get<engine::Input>().screen(); }
};

TEST(ScreenOptimizerScale, ScaleFollowsTheRoundedUpRateDownToFortyPercent) {
    // The rate is rounded up, divided by 30 and kept between 0.4 and 1. So 29.1 counts as 30 and
    // gives 1.0, 20.4 counts as 21 and gives 0.7, and 10 would give 0.33 but stops at 0.4.
    const struct {
        float fps;
        float scale;
    } table[] = {{59.2f, 1.0f}, {30.0f, 1.0f}, {29.1f, 1.0f}, {24.0f, 0.8f},
                 {20.4f, 0.7f}, {12.0f, 0.4f}, {10.0f, 0.4f}, {1.0f, 0.4f}};
    for (const auto& row : table)
        EXPECT_FLOAT_EQ(ScreenOptimizer::ResolutionScale(row.fps), row.scale) << row.fps;
}

TEST_F(ScreenOptimizerTest, ResolutionTable) {
    const struct {
        float fps;
        int width, height;
    } table[] = {{59.2f, 1080, 2340}, {20.4f, 756, 1638}, {10.0f, 432, 936}};
    for (const auto& row : table) {
        // A fresh world for each row, so a size reduced by one row is not the starting size of the
        // next.
        Reboot();
        ScreenOptimizer& optimizer = Place(1080, 2340);
        optimizer.ChangeScreenResolution(row.fps);
        EXPECT_EQ(screen().width, row.width) << row.fps;
        EXPECT_EQ(screen().height, row.height) << row.fps;
    }
}

TEST_F(ScreenOptimizerTest, MeasuringThreeSecondsAtAFrameRateChoosesOnce) {
    const struct {
        double fps;
        int width, height;
    } table[] = {{59.2, 1080, 2340}, {20.4, 756, 1638}, {10.0, 432, 936}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.fps);
        Reboot();
        ScreenOptimizer& optimizer = Place(1080, 2340);
        auto& after = world->CreateObject("ResoAfter").AddComponent<engine::Text>();
        optimizer.resoAfter = &after;
        optimizer.CheckFPS();
        // One frame more than three seconds need: at 20.4 frames a second, 61.2 rounds up to 62,
        // plus one makes 63.
        const int frames = int(std::ceil(3.0 * row.fps)) + 1;
        Frames(frames, 1.0 / row.fps);
        EXPECT_FALSE(optimizer.checkFPS());
        EXPECT_TRUE(optimizer.scrn());
        EXPECT_EQ(screen().width, row.width);
        EXPECT_EQ(screen().height, row.height);
        EXPECT_EQ(after.text(), "ResoAfter\n" + std::to_string(row.width) + "x" + std::to_string(row.height));

        // Never again, however the rate changes.
        optimizer.CheckFPS();
        // Eighty seconds at 5 frames a second; a second choice would drop the first two rows to a
        // width of 432.
        Frames(400, 1.0 / 5.0);
        EXPECT_EQ(screen().width, row.width);
    }
}

TEST_F(ScreenOptimizerTest, NothingChangesUntilAsked) {
    Place(1080, 1920);
    Frames(400, 1.0 / 8.0);
    EXPECT_EQ(screen().width, 1080);
}

TEST_F(ScreenOptimizerTest, DebugTextsAndFixedResolutions) {
    // Place is not used here because the texts must be attached before the first frame, which
    // writes the starting resolution.
    world->Get<engine::Input>().SetScreenSize(1000, 2000);
    engine::Object& object = world->CreateObject("Optimizer");
    auto& optimizer = object.AddComponent<ScreenOptimizer>();
    auto& reso = world->CreateObject("Reso").AddComponent<engine::Text>();
    auto& after = world->CreateObject("After").AddComponent<engine::Text>();
    auto& fps = world->CreateObject("Fps").AddComponent<engine::Text>();
    optimizer.reso = &reso;
    optimizer.resoAfter = &after;
    optimizer.fpsText = &fps;
    Frames(1);
    EXPECT_EQ(reso.text(), "Resolution\n1000x2000");

    optimizer.CheckFPS();
    // Thirty frames at 40 a second are 0.75 s, so the measurement is still running when its text
    // is read.
    Frames(30, 1.0 / 40.0);
    EXPECT_EQ(fps.text().rfind("FPS: ", 0), 0u);

    // Each percentage applies to the starting size, not the current one: 50% after 75% gives 500,
    // not 375.
    optimizer.ChangeResolutionTo75();
    EXPECT_EQ(after.text(), "ResoAfter\n750x1500\n75%");
    optimizer.ChangeResolution50();
    EXPECT_EQ(after.text(), "ResoAfter\n500x1000\n50%");
    optimizer.ChangeResolutionNormal();
    EXPECT_EQ(after.text(), "ResoAfter\n1000x2000\n100%");
}

TEST_F(ScreenOptimizerTest, APausedGameStillMeasuresItsRealFrames) {
    ScreenOptimizer& optimizer = Place(1080, 2340);
    world->time().timeScale = 0.0;
    optimizer.CheckFPS();
    // 200 frames at 60 a second are 3.3 real seconds, enough to finish measuring although the time
    // scale is zero.
    Frames(200, 1.0 / 60.0);
    EXPECT_TRUE(optimizer.scrn());
    EXPECT_EQ(screen().width, 1080);
}

}  // namespace

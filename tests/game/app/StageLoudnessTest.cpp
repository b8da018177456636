// A whole stage's sound through the desktop mixer, as the executable's sound check renders it: the
// stage's end brings the win, the stars and the fill bar together over the music, and none of it may
// reach full scale.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/ChildGame.h"
#include "tests/game/GameFixture.h"

TEST(StageLoudness, NoStageOfTheFirstShiftClipsFromStartToResult) {
    TempDir data;
    ChildGame game(CHECKPOINT_BIN, {"--sound-check", "--seed", "5", "--data-dir", data.path().string()});
    ASSERT_TRUE(game.started());
    game.KeepAllOutput();
    while (game.DrainOutput()) {
    }
    int exitCode = -1;
    ASSERT_FALSE(game.Wait(exitCode));
    const std::string& output = game.outputTail();
    if (output.find("no mixer") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_EQ(exitCode, 0) << output;
    const size_t line = output.find("{\"stages\"");
    ASSERT_NE(line, std::string::npos) << output;
    const nlohmann::json report = nlohmann::json::parse(output.substr(line, output.find('\n', line) - line));
    ASSERT_TRUE(report["finished"].get<bool>()) << output;
    ASSERT_EQ(report["stages"].size(), 3u) << output;
    for (const auto& stage : report["stages"]) {
        EXPECT_GT(stage["seconds"].get<double>(), 15.0) << stage.dump();
        EXPECT_EQ(stage["clipped"].get<long>(), 0) << stage.dump();
        ASSERT_TRUE(stage["peak_dbfs"].is_number()) << "a stage without a sound: " << stage.dump();
        EXPECT_LT(stage["peak_dbfs"].get<double>(), -0.9) << stage.dump();
        EXPECT_GT(stage["peak_dbfs"].get<double>(), -20.0) << "not turned down to silence: " << stage.dump();
    }
}

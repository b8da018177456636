/*
 * Plays a scripted session of the game against the development server and passes when the game
 * exits with 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DevServer.h"
#include "GameRun.h"

namespace {

// Found beside this source file, so the source tree must still be where it was compiled.
const std::filesystem::path kScripts = std::filesystem::path(__FILE__).parent_path() / "scripts";

TEST(MoreGamesScript, APlayerGetsATrailerOfAnotherGameAndClosesIt) {
    DevServer server;
    ASSERT_FALSE(server.origin().empty());
    const auto data =
        std::filesystem::temp_directory_path() / ("checkpoint-moregames-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const GameRun run = GameRun::Of(
        {"--headless", "--seed", "7", "--data-dir", data.string(), "--crosspromo-server", server.origin(),
         "--trust-ca", server.certificate().string(), "--script", (kScripts / "more_games.txt").string()});
    std::filesystem::remove_all(data);
    // On failure just the last 2000 characters of output are shown.
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(run.output.size() > 2000 ? run.output.size() - 2000 : 0);
}

}  // namespace

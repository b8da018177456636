/*
 * Plays the social screens script in a fresh data folder, expecting exit code 0.
 */
#include <gtest/gtest.h>

#include "tests/game/ScriptRun.h"

TEST(SocialScreensScript, TheGameStopsBehindTheSocialScreensAndRunsOnAfterThem) {
    TempDir data;
    const ScriptRun run = RunScript("social_screens.txt", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

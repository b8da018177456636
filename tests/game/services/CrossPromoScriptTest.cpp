/*
 * Runs the scripted play-through without a saved record and expects it to succeed.
 */
#include <gtest/gtest.h>

#include "tests/game/ScriptRun.h"

TEST(CrossPromoScripts, TheShippedGameAsksNothingAndOffersNoTrailers) {
    TempDir data;
    const ScriptRun run = RunScript("more_games_off.txt", data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

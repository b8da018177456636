/*
 * Checks that one download runs at a time and late answers are refused.
 */
#include "services/CrossPromoDownloads.h"

#include <gtest/gtest.h>

namespace {

TEST(CrossPromoDownloadsTest, OneInFlightAndNoOlderAnswerAfterANewerOne) {
    CrossPromoDownloads downloads;
    const auto first = downloads.Begin();
    ASSERT_TRUE(first);
    EXPECT_FALSE(downloads.Begin());
    downloads.End(*first);
    const auto second = downloads.Begin();
    ASSERT_TRUE(second);
    downloads.End(*second);
    // Accepting the second download uses it up and outdates the first, so both later calls fail.
    EXPECT_TRUE(downloads.Accept(*second));
    EXPECT_FALSE(downloads.Accept(*first));
    EXPECT_FALSE(downloads.Accept(*second));
    EXPECT_FALSE(downloads.inFlight());
}

}  // namespace

/*
 * Pins down the one accepted text form of a wall-clock time: valid strings must survive a parse
 * and a format unchanged, and near misses must parse to nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/sdk/WallTime.h"

namespace {

using engine::ParseWallTime;

TEST(WallTime, ReadsBackWhatItWrites) {
    for (const char* text : {"2024-05-01T10:00:00Z", "1999-12-31T23:59:59Z", "2024-02-29T00:00:01Z"}) {
        const std::optional<engine::WallTime> time = ParseWallTime(text);
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(time) << text;
        EXPECT_EQ(engine::FormatWallTime(*time), text);
    }
    EXPECT_EQ(*ParseWallTime("2024-05-02T10:00:00Z") - *ParseWallTime("2024-05-01T10:00:00Z"),
              std::chrono::hours(24));
}

TEST(WallTime, RefusesAnythingButTheOneForm) {
    // 2023-02-29 is refused since 2023 is no leap year; 2024-02-29 parses above.
    for (const char* text :
         {"", "2024-05-01", "2024-05-01 10:00:00Z", "2024-05-01T10:00:00", "2024-13-01T10:00:00Z",
          "2023-02-29T10:00:00Z", "2024-05-01T24:00:00Z", "2024-05-01T10:60:00Z", "2024-05-01T10:00:00+01",
          "+024-05-01T10:00:00Z", "2024-05-01T1a:00:00Z"})
        EXPECT_FALSE(ParseWallTime(text)) << text;
}

}  // namespace

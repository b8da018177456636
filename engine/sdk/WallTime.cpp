/*
 * Converts between UTC seconds and a fixed 20-character text. Parsing goes from coarse to fine:
 * length and separators, then digits, then whether the numbers form a real date and time.
 */
#include "engine/sdk/WallTime.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// The caller must ensure that `at` plus `digits` lies within the text. Digits are checked by hand
// because from_chars accepts a leading minus, which would let "-5" through as a month.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& value) {
    const char* first = text.data() + at;
    const char* last = first + digits;
    for (const char* c = first; c != last; ++c)
        if (*c < '0' || *c > '9') return false;
    return std::from_chars(first, last, value).ptr == last;
}

}  // namespace

std::string FormatWallTime(WallTime time) {
    // Floor picks the day that contains the moment even before 1970, so the time of day left over
    // is never negative: one second before 1970 is 23:59:59 on 1969-12-31.
    const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text;
}

std::optional<WallTime> ParseWallTime(std::string_view text) {
    constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    if (text.size() != kShape.size()) return std::nullopt;
    // A '0' in the shape lets any character pass here; ReadNumber rejects non-digits afterwards.
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
        !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
        !ReadNumber(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // date.ok() knows month lengths and leap years, so 2023-02-29 is refused, as is a leap second
    // written as 60. It must precede the conversion to sys_days, which needs a valid date.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

}  // namespace engine

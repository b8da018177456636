/*
 * Checks percent-encoding of query text and the joining of parameters to an address.
 */
#include "engine/net/UrlQuery.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(UrlQueryTest, EncodesEverythingButTheUnreservedCharacters) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding works byte by byte, so the two-byte character becomes %C3%A9. A space turns into
    // %20 rather than a plus sign.
    const Case cases[] = {
        {"com.checkpoint.game", "com.checkpoint.game"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"x&plt=2", "x%26plt%3D2"},
        {"../#?/", "..%2F%23%3F%2F"},
        {"\xc3\xa9\n", "%C3%A9%0A"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlQuery::Encode(c.text), c.encoded) << c.text;
}

TEST(UrlQueryTest, AppendsParametersInOrder) {
    EXPECT_EQ(UrlQuery::Append("https://h/p.php", {{"pkg", "x"}, {"plt", "1"}}),
              "https://h/p.php?pkg=x&plt=1");
    // The address already has a query, so the first parameter joins with & instead of a question
    // mark.
    EXPECT_EQ(UrlQuery::Append("https://h/p.php?a=b", {{"pkg", "x y"}}), "https://h/p.php?a=b&pkg=x%20y");
    // With no parameters the address comes back unchanged, without a trailing question mark.
    EXPECT_EQ(UrlQuery::Append("https://h/p.php", {}), "https://h/p.php");
}

}  // namespace
}  // namespace engine

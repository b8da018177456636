/*
 * Checks how a server answer or a stored cache becomes a list of apps. A malformed whole is
 * refused with a reason, while a bad entry inside a good list is dropped and counted. What passes
 * is serialised for the cache, and reading the cache applies the same checks again.
 */
#include "services/CrossPromoList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds one app entry as JSON. The arguments are pasted in unescaped, so a JSON escape in the
// title, such as the one in the control character case, reaches the parser as an escape.
std::string App(const std::string& package, const std::string& url, const std::string& video,
                const std::string& title = "A Game") {
    return R"({"Platform": 1, "Package": ")" + package + R"(", "Title": ")" + title +
           R"(", "Description": "d", "URL": ")" + url + R"(", "VideoURL": ")" + video + R"("})";
}

const std::string kStore = "https://play.google.com/store/apps/details?id=com.maker.a";
const std::string kVideo = "https://cdn.example.com/a.mp4";

TEST(CrossPromoListTest, KeepsGoodAppsAndDropsEachKindOfBadOne) {
    struct Case {
        const char* what;
        std::string app;
        bool kept;
    };
    // Each bad case spoils one thing. In the user part case the text before the @ is login data,
    // so the host is what follows it. The platform as text case is written out by hand because App
    // writes a number there.
    const Case cases[] = {
        {"good", App("com.maker.a", kStore, kVideo), true},
        {"apple store", App("com.maker.a", "https://apps.apple.com/app/id1", kVideo), true},
        {"store over http", App("com.maker.a", "http://play.google.com/store", kVideo), false},
        {"trailer over http", App("com.maker.a", kStore, "http://cdn.example.com/a.mp4"), false},
        {"store elsewhere", App("com.maker.a", "https://play.google.com.evil.example/x", kVideo), false},
        {"store with a user part", App("com.maker.a", "https://play.google.com@evil.example/", kVideo),
         false},
        {"store with a port", App("com.maker.a", "https://play.google.com:8443/x", kVideo), false},
        {"not a web address", App("com.maker.a", "intent://scan/#Intent;end", kVideo), false},
        {"package with a slash", App("../a", kStore, kVideo), false},
        {"title too long", App("com.maker.a", kStore, kVideo, std::string(200, 'x')), false},
        {"control character", App("com.maker.a", kStore, kVideo, "a\\u0007b"), false},
        {"empty title", App("com.maker.a", kStore, kVideo, ""), false},
        {"platform as text",
         R"({"Platform": "1", "Package": "a", "Title": "t", "URL": ")" + kStore + R"(", "VideoURL": ")" +
             kVideo + R"("})",
         false},
        {"not an object", "3", false},
    };
    for (const Case& c : cases) {
        std::string why;
        // Wrapped as a list of one, so a good app gives 1 kept and 0 dropped, a bad one 0 and 1,
        // and the parse succeeds either way.
        const auto parsed = CrossPromoList::ParseAnswer("[" + c.app + "]", why);
        ASSERT_TRUE(parsed) << c.what << ": " << why;
        EXPECT_EQ(parsed->apps.Apps.size(), c.kept ? 1u : 0u) << c.what;
        EXPECT_EQ(parsed->dropped, c.kept ? 0u : 1u) << c.what;
    }
}

TEST(CrossPromoListTest, RefusesAnswersThatAreNotABoundedList) {
    std::string many = "[";
    // The bound is inclusive, which makes the list one app longer than the limit.
    for (std::size_t i = 0; i <= CrossPromoList::kMaxApps; ++i)
        many += (i ? "," : "") + App("com.maker.a", kStore, kVideo);
    many += "]";
    // The last answer is a valid empty list behind 71680 spaces, so its size is what gets it
    // refused.
    const std::string answers[] = {
        "<html>oops</html>", R"({"apps": []})", "", "[[[[[[1]]]]]]", many, std::string(70 * 1024, ' ') + "[]",
    };
    for (const std::string& answer : answers) {
        std::string why;
        EXPECT_FALSE(CrossPromoList::ParseAnswer(answer, why)) << answer.substr(0, 40);
        EXPECT_FALSE(why.empty());
    }
}

TEST(CrossPromoListTest, TheCacheHoldsOnlyTheAcceptedAppsAndReadsBackTheSame) {
    std::string why;
    const auto parsed = CrossPromoList::ParseAnswer(
        "[" + App("com.maker.a", kStore, kVideo) + "," + App("com.maker.b", kStore, "http://x/") + "]", why);
    ASSERT_TRUE(parsed);
    const std::string cached = CrossPromoList::Serialise(parsed->apps);
    EXPECT_EQ(cached.find("com.maker.b"), std::string::npos);
    const auto again = CrossPromoList::ParseCached(cached);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->apps.Apps.size(), 1u);
    EXPECT_EQ(again->apps.Apps[0], parsed->apps.Apps[0]);
    EXPECT_EQ(again->apps.Apps[0].AppTitle, "A Game");
    // The wire names are kept, so a cache written by the design's own form still reads.
    EXPECT_NE(cached.find(R"("VideoURL":")"), std::string::npos);
}

TEST(CrossPromoListTest, AnEditedCacheIsCheckedLikeAnAnswer) {
    EXPECT_FALSE(CrossPromoList::ParseCached(""));
    EXPECT_FALSE(CrossPromoList::ParseCached("[]"));
    EXPECT_FALSE(CrossPromoList::ParseCached(R"({"apps": 1})"));
    // The wrapper is sound, so the cache still parses; its one app fails the store check and
    // leaves the list empty.
    const auto tampered = CrossPromoList::ParseCached(
        R"({"apps": [)" + App("com.maker.a", "https://evil.example/", kVideo) + "]}");
    ASSERT_TRUE(tampered);
    EXPECT_TRUE(tampered->apps.Apps.empty());
}

}  // namespace

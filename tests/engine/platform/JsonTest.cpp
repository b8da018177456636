/*
 * Checks ParseJson, which returns nothing for malformed, oversized or too deeply nested text, and
 * DumpJson, which turns a document back into text. JsonLimits holds the size cap in bytes, then
 * the depth cap; where a test leaves it out, the defaults apply. Both caps are tested from either
 * side, with the other one wide enough not to interfere.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<std::size_t>(depth), open) +
           std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonTest, ParsesDocumentsKeepingKeyOrder) {
    // 18446744073709551615 is 2^64 - 1, which would lose digits as a double, so the round trip
    // shows it is kept as an integer.
    const std::optional<nlohmann::ordered_json> doc =
        ParseJson(R"({"z":1,"a":[true,null,-2,3.5,"\u00e9"],"m":{"k":18446744073709551615}})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DumpJson(*doc), R"({"z":1,"a":[true,null,-2,3.5,"é"],"m":{"k":18446744073709551615}})");
    EXPECT_EQ(ParseJson("  42 "), nlohmann::ordered_json(42));
    EXPECT_EQ(ParseJson(R"("text")"), nlohmann::ordered_json("text"));
    // Duplicate keys: the last one wins, as the library itself does.
    EXPECT_EQ(ParseJson(R"({"a":1,"a":2})"), nlohmann::ordered_json::parse(R"({"a":2})"));
}

TEST(JsonTest, MalformedInputGivesNothing) {
    const char* cases[] = {
        "",
        "   ",
        "{",
        "[1,2",
        R"({"a":})",
        R"({"a" 1})",
        "[1,]",
        "{} {}",
        "[1] x",
        "nul",
        "01",
        "1e999",
        "\"unterminated",
        "\"bad escape \\q\"",
        "\"\\ud800\"",
        "\"\xc3\x28\"",
        "\"\xff\"",
        "// comment\n1",
        "{'a':1}",
    };
    for (const char* text : cases)
        EXPECT_FALSE(ParseJson(text)) << text;
    // The explicit length of 7 keeps the NUL inside the text; without it the view would end at
    // `[1,`.
    EXPECT_FALSE(ParseJson(std::string_view("[1,\0 2]", 7)));
}

TEST(JsonTest, DepthCapCountsNestedContainers) {
    const JsonLimits limits{1024, 4};
    EXPECT_TRUE(ParseJson("1", limits));
    EXPECT_TRUE(ParseJson(Nested(4), limits));
    EXPECT_FALSE(ParseJson(Nested(5), limits));
    // Object, object, array, object make 4 levels, exactly the cap; the array in the next line
    // adds a fifth.
    EXPECT_TRUE(ParseJson(R"({"a":{"b":[{"c":1}]}})", limits));
    EXPECT_FALSE(ParseJson(R"({"a":{"b":[{"c":[1]}]}})", limits));
    // Siblings do not add up: depth is how far down, not how many.
    EXPECT_TRUE(ParseJson("[[[[]]],[[[]]],[[[]]]]", limits));
    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE(ParseJson(R"(["[[[[[[[[[[{{{{{{{{\"]]]]"])", limits));

    EXPECT_TRUE(ParseJson(Nested(64)));
    EXPECT_FALSE(ParseJson(Nested(65)));
    EXPECT_FALSE(ParseJson(Nested(65, '{', '}')));
}

TEST(JsonTest, HugeNestingIsRefusedWithoutExhaustingTheStack) {
    // Well inside the size cap, far past anything a recursive builder would survive.
    const std::string deep = Nested(1'000'000);
    // The size cap equals the text, 2,000,000 bytes, so the depth cap of 64 is what refuses it.
    EXPECT_FALSE(ParseJson(deep, JsonLimits{deep.size(), 64}));
    EXPECT_FALSE(ParseJson(std::string(1'000'000, '['), JsonLimits{2'000'000, 64}));
}

TEST(JsonTest, SizeCapIsCheckedFirst) {
    const std::string text = "\"" + std::string(98, 'x') + "\"";  // 100 bytes
    EXPECT_TRUE(ParseJson(text, JsonLimits{100, 64}));
    EXPECT_FALSE(ParseJson(text, JsonLimits{99, 64}));

    // Valid JSON of 4,194,306 bytes, two over 4 MiB. The same text passes once the cap is raised,
    // so the default size cap is what refused it.
    const std::string big = "[" + std::string(4 * 1024 * 1024, ' ') + "]";
    EXPECT_FALSE(ParseJson(big));
    EXPECT_TRUE(ParseJson(big, JsonLimits{big.size(), 64}));
}

TEST(JsonTest, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    nlohmann::ordered_json doc;
    doc["name"] = std::string("ok \xff\xfe end");
    // Keys are repaired as well as values. A bad byte here becomes U+FFFD, bytes EF BF BD, where
    // the library's default handling would throw.
    doc[std::string("key \xc3")] = 1;
    std::string text;
    EXPECT_NO_THROW(text = DumpJson(doc));
    EXPECT_EQ(text, "{\"name\":\"ok \xef\xbf\xbd\xef\xbf\xbd end\",\"key \xef\xbf\xbd\":1}");
    // And what comes out parses back.
    EXPECT_TRUE(ParseJson(text));
}

TEST(JsonTest, DumpIndents) {
    // Parsed by the library itself, so a change in ParseJson cannot affect this test.
    const auto doc = nlohmann::ordered_json::parse(R"({"a":[1]})");
    EXPECT_EQ(DumpJson(doc), R"({"a":[1]})");
    EXPECT_EQ(DumpJson(doc, 2), "{\n  \"a\": [\n    1\n  ]\n}");
}

}  // namespace
}  // namespace engine

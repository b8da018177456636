/*
 * Checks that Base64::Decode accepts a single spelling of a byte string and refuses text whose
 * result would pass the caller's size bound. A table pairs a text with its bytes or with a
 * refusal, and texts that decode are encoded again and must come back unchanged. The bound has its
 * own test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Base64.h"

namespace engine {
namespace {

std::vector<std::byte> Bytes(std::string_view text) {
    std::vector<std::byte> bytes;
    for (const char c : text)
        bytes.push_back(std::byte(static_cast<unsigned char>(c)));
    return bytes;
}

struct Case {
    const char* what;
    const char* text;
    // nullopt means the text must be refused, which is not the same as decoding to zero bytes.
    std::optional<std::string> decoded;
};

class Base64Cases : public ::testing::TestWithParam<Case> {};

TEST_P(Base64Cases, DecodesOnlyStrictText) {
    const Case& c = GetParam();
    // The bound of 64 is far above the longest expected result, three bytes, so refusals in the
    // table come from the text itself.
    std::optional<std::vector<std::byte>> bytes = Base64::Decode(c.text, 64);
    if (!c.decoded) {
        EXPECT_FALSE(bytes) << c.what;
        return;
    }
    ASSERT_TRUE(bytes) << c.what;
    EXPECT_EQ(*bytes, Bytes(*c.decoded)) << c.what;
    EXPECT_EQ(Base64::Encode(*bytes), c.text) << "one text per byte string: " << c.what;
}

// `Zg==` and `Zh==` both start with the bits of `f`, 01100110, but `Zh==` leaves 0001 over where
// `Zg==` leaves 0000; taking both would give one byte two spellings.
INSTANTIATE_TEST_SUITE_P(Texts, Base64Cases,
                         ::testing::Values(Case{"empty", "", ""}, Case{"one byte", "Zg==", "f"},
                                           Case{"two bytes", "Zm8=", "fo"},
                                           Case{"three bytes", "Zm9v", "foo"},
                                           Case{"all the alphabet's ends", "+/+/", "\xfb\xff\xbf"},
                                           Case{"a line break", "Zm9v\nYmFy", std::nullopt},
                                           Case{"a space", "Zm9v YmFy", std::nullopt},
                                           Case{"missing padding", "Zg", std::nullopt},
                                           Case{"padding in the middle", "Zg==Zm9v", std::nullopt},
                                           Case{"three padding signs", "Z===", std::nullopt},
                                           Case{"bits left over after padding", "Zh==", std::nullopt},
                                           Case{"bits left over in a pair", "Zm9=", std::nullopt},
                                           Case{"the URL-safe alphabet", "-_-_", std::nullopt},
                                           Case{"a byte outside ASCII", "Zm9\xc3", std::nullopt}));

TEST(Base64, TextThatWouldDecodeBeyondTheBoundIsRefusedBeforeDecoding) {
    const std::string sixteen = Base64::Encode(Bytes("0123456789abcdef"));
    // Sixteen bytes encode to 24 characters, two of them padding. Counting 3 bytes per 4
    // characters would give 18 and refuse this text, so the padding has to be taken into account.
    EXPECT_TRUE(Base64::Decode(sixteen, 16));
    EXPECT_FALSE(Base64::Decode(sixteen, 15));
    // Refused on its length alone: the bad symbols past the bound are never reached.
    EXPECT_FALSE(Base64::Decode(std::string(4000000, '!'), 1024));
}

}  // namespace
}  // namespace engine

/*
 * Checks how tagged text becomes styled runs, and the colour parsing the tags lean on. A table
 * feeds sources to RichText::Parse with a fixed base style and compares the runs. The widget test
 * then shows Text passing its own colour, size and weight as that base, and the last test covers
 * Color by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/World.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const Color kBase = Color::White();
const Color kRed{1, 0, 0, 1};

// The defaults equal the base style handed to Parse below, so a table row spells out only what its
// tags change.
TextRun Styled(std::string text, Color color = kBase, float size = 40, bool bold = false) {
    return {std::move(text), color, size, bold};
}

// Used only in failure messages. The font size is cut to a whole number, so two runs differing by
// a fraction print alike.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs)
        out += "[" + r.text + " " + r.color.ToHex() + " " + std::to_string(int(r.fontSize)) +
               (r.bold ? " b" : "") + "]";
    return out;
}

}  // namespace

TEST(RichText, ParsesTagsIntoRunsAndShowsMalformedOnesLiterally) {
    struct Case {
        const char* source;
        std::vector<TextRun> runs;
    };
    // Runs without text are dropped and neighbours of equal style are joined, so "a<b></b>b" is
    // the single run "ab". A refused opening tag stays as text, and so does its closing tag, which
    // then has nothing to close. A closing tag must match the innermost open one: in the last row
    // </b> meets an open color and is kept as text, after which </color> closes normally.
    const Case cases[] = {
        {"plain", {Styled("plain")}},
        {"", {}},
        {"a<b>b</b>c", {Styled("a"), Styled("b", kBase, 40, true), Styled("c")}},
        {"<color=#ff0000>red</color> end", {Styled("red", kRed), Styled(" end")}},
        {"<color=#00ff0080>x</color>", {Styled("x", Color::FromBytes(0, 255, 0, 128))}},
        {"<color=red>x</color>", {Styled("x", kRed)}},
        {"<color=\"#0000ff\">q</color>", {Styled("q", Color::Blue())}},
        {"<size=60>big</size>small", {Styled("big", kBase, 60), Styled("small")}},
        {"<b><color=red>x</color>y</b>", {Styled("x", kRed, 40, true), Styled("y", kBase, 40, true)}},
        {"<B>loud</B>", {Styled("loud", kBase, 40, true)}},
        {"<b>open to the end", {Styled("open to the end", kBase, 40, true)}},
        {"a<b></b>b", {Styled("ab")}},
        {"<b></b>", {}},
        // Malformed: kept as written.
        {"a < b", {Styled("a < b")}},
        {"<3 you", {Styled("<3 you")}},
        {"x</b>", {Styled("x</b>")}},
        {"<i>x</i>", {Styled("<i>x</i>")}},
        {"<color=#zz0000>x</color>", {Styled("<color=#zz0000>x</color>")}},
        {"<color=#ff00>x", {Styled("x", Color::FromBytes(255, 255, 0, 0))}},  // #rgba short form
        {"<color=#ff000>x", {Styled("<color=#ff000>x")}},                     // five digits
        {"<color=>x", {Styled("<color=>x")}},
        {"<size=abc>x</size>", {Styled("<size=abc>x</size>")}},
        {"<size=-3>x", {Styled("<size=-3>x")}},
        {"<size=12px>x", {Styled("<size=12px>x")}},
        {"<b=1>x", {Styled("<b=1>x")}},
        {"<b", {Styled("<b")}},
        {"<<b>x</b>", {Styled("<"), Styled("x", kBase, 40, true)}},
        {"<b><color=red>x</b></color>", {Styled("x</b>", kRed, 40, true)}},  // closes only the innermost
    };
    for (const Case& c : cases) {
        // The run passed in lends its colour, size and weight as the style outside all tags.
        std::vector<TextRun> runs = RichText::Parse(c.source, Styled(""));
        EXPECT_EQ(runs, c.runs) << c.source << "\n  got  " << Describe(runs) << "\n  want "
                                << Describe(c.runs);
    }
    // The tags go, but the malformed "<3" is text and must survive.
    EXPECT_EQ(RichText::Strip("<b>Day</b> <color=#ffcc00>3</color> <3"), "Day 3 <3");
}

TEST(RichText, TextWidgetUsesItsOwnStyleAsTheBase) {
    World world;
    Text& text = world.CreateObject("Label").AddComponent<Text>();
    text.SetColor(Color::Gray());
    text.SetFontSize(32);
    text.SetBold(true);
    // Nested tags add up: "$5" takes red from the outer tag, 48 from the inner one and bold from
    // the widget.
    text.SetText("Fee: <color=#ff0000><size=48>$5</size></color>");
    EXPECT_EQ(text.runs(),
              (std::vector<TextRun>{Styled("Fee: ", Color::Gray(), 32, true), Styled("$5", kRed, 48, true)}));
    EXPECT_EQ(text.plainText(), "Fee: $5");

    text.SetRichText(false);
    // An ASSERT, since the next line indexes the first run.
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].text, "Fee: <color=#ff0000><size=48>$5</size></color>");

    // Points are fractions of the rect with y growing upwards, so the upper edge is 1.
    EXPECT_EQ(Text::AlignmentPoint(Text::Alignment::UpperLeft), glm::vec2(0, 1));
    EXPECT_EQ(Text::AlignmentPoint(Text::Alignment::MiddleCenter), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(Text::AlignmentPoint(Text::Alignment::LowerRight), glm::vec2(1, 0));
}

TEST(ColorTest, HexNamesAndBytes) {
    EXPECT_EQ(Color::FromHex("#ff8000"), Color::FromBytes(255, 128, 0));
    // The leading # is optional, letter case is ignored, and a fourth byte is alpha: 80 in hex is
    // 128.
    EXPECT_EQ(Color::FromHex("FF800080"), Color::FromBytes(255, 128, 0, 128));
    EXPECT_EQ(Color::FromHex("#fff"), Color::White());
    EXPECT_FALSE(Color::FromHex("#12345").has_value());
    EXPECT_FALSE(Color::FromHex("#gg0000").has_value());
    EXPECT_FALSE(Color::FromHex("").has_value());
    EXPECT_EQ(Color::FromName("Red"), Color::Red());
    EXPECT_FALSE(Color::FromName("reddish").has_value());
    EXPECT_EQ(Color::FromBytes(255, 128, 0, 64).ToHex(), "#FF800040");
    // Each channel is scaled by 255 on the way out: 0.2 gives 51 and 0.8 gives 204.
    EXPECT_EQ(Color::FromHex(Color{0.2f, 0.4f, 0.6f, 0.8f}.ToHex()), Color::FromBytes(51, 102, 153, 204));
    EXPECT_TRUE(NearlyEqual(Color::Lerp(Color::Black(), Color::White(), 0.25f), {0.25f, 0.25f, 0.25f, 1}));
    // A factor beyond 1 is clamped, so 3 ends at white and does not overshoot.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
}

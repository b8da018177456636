/*
 * Checks how styled text runs become positioned glyphs, and how UTF-8 decoding and font loading
 * treat bad input. The layout tests share a fixture that loads a regular and a bold face before
 * each test and skips when either is missing. Each one builds a TextLayout over those faces,
 * passes it runs and a box, and examines the line count, extent and glyph pens that come back.
 * Widths are measured with the same fonts instead of being written down. The decoding and loading
 * tests need no installed font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/Font.h"
#include "platform/sdl/GlText.h"
#include "platform/sdl/TextLayout.h"

using namespace engine;

namespace {

// Layout needs real font metrics, not GL: the system's DejaVu faces, when installed.
class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The first directory that yields a face wins, separately for each face, so the two may
        // come from different directories. A failed load only means trying the next one, so its
        // error is dropped.
        for (const std::string& dir : GlText::FontDirectories()) {
            std::string error;
            if (!regular_) regular_ = Font::Load(dir + "/DejaVuSans.ttf", error);
            if (!bold_) bold_ = Font::Load(dir + "/DejaVuSans-Bold.ttf", error);
        }
        if (!regular_ || !bold_) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    // The layout gets raw pointers; the fixture keeps ownership of both faces.
    TextLayout Layout() const { return TextLayout(regular_.get(), bold_.get()); }
    // Alignment and truncation stay at the Box defaults; tests that need others set them
    // afterwards.
    static TextLayout::Box BoxOf(float width, float height, bool wrap = true) {
        TextLayout::Box box;
        box.size = {width, height};
        box.wrap = wrap;
        return box;
    }

    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
};

// Narrows each codepoint to a char, so it suits ASCII text only.
std::string Letters(const TextLayout::Result& r) {
    std::string s;
    for (const auto& g : r.glyphs)
        s += char(g.codepoint);
    return s;
}

}  // namespace

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksOverlongWords) {
    TextLayout layout = Layout();
    std::vector<TextLayout::Run> runs = {{"the quick brown fox", {1, 1, 1, 1}, 40, false}};
    float oneWord = layout.Layout({{"quick ", {1, 1, 1, 1}, 40, false}}, BoxOf(1000, 100)).extent.x;
    auto narrow = layout.Layout(runs, BoxOf(oneWord * 1.9f, 1000));
    EXPECT_EQ(narrow.lines, 2);
    EXPECT_EQ(Letters(narrow), "thequickbrownfox");
    EXPECT_LE(narrow.extent.x, oneWord * 1.9f + 0.01f);
    // The second line starts back at the left edge, one line lower.
    const auto& brown = narrow.glyphs[8];
    // Spaces leave no glyphs, so index 8 follows the three letters of "the" and the five of
    // "quick".
    EXPECT_EQ(char(brown.codepoint), 'b');
    EXPECT_NEAR(brown.pen.x, 0.0f, 0.01f);
    // Pen y grows upwards, so a lower line has a smaller value.
    EXPECT_LT(brown.pen.y, narrow.glyphs[0].pen.y - 30);

    auto unwrapped = layout.Layout(runs, BoxOf(10, 1000, false));
    EXPECT_EQ(unwrapped.lines, 1);
    auto overlong = layout.Layout({{"abcdefghijklmnop", {1, 1, 1, 1}, 40, false}}, BoxOf(100, 1000));
    EXPECT_GT(overlong.lines, 2);
    // This bounds where each glyph starts, not its right edge.
    for (const auto& g : overlong.glyphs)
        EXPECT_LT(g.pen.x, 100.0f);

    // The empty line between the two breaks counts: "a", nothing, "b".
    auto explicitBreaks = layout.Layout({{"a\n\nb", {1, 1, 1, 1}, 40, false}}, BoxOf(1000, 1000));
    EXPECT_EQ(explicitBreaks.lines, 3);
}

TEST_F(TextLayoutTest, AlignsLinesAndBlock) {
    TextLayout layout = Layout();
    std::vector<TextLayout::Run> runs = {{"mid", {1, 1, 1, 1}, 50, false}};
    auto box = BoxOf(600, 400);
    float width = layout.Layout(runs, box).extent.x;
    // Expected first pen x and the baseline's place; both flags false means the middle.
    struct Case {
        TextLayout::Horizontal h;
        TextLayout::Vertical v;
        float x;
        bool nearTop;
        bool nearBottom;
    };
    for (const Case& c :
         {Case{TextLayout::Horizontal::Left, TextLayout::Vertical::Top, 0, true, false},
          Case{TextLayout::Horizontal::Center, TextLayout::Vertical::Middle, (600 - width) / 2, false, false},
          Case{TextLayout::Horizontal::Right, TextLayout::Vertical::Bottom, 600 - width, false, true}}) {
        box.horizontal = c.h;
        box.vertical = c.v;
        auto r = layout.Layout(runs, box);
        ASSERT_FALSE(r.glyphs.empty());
        EXPECT_NEAR(r.glyphs[0].pen.x, c.x, 0.5f);
        float baseline = r.glyphs[0].pen.y;
        // Comparing with the flag tests both ways: in the 400-high box only the top case may
        // exceed 340, and only the bottom case may fall below 60.
        EXPECT_EQ(baseline > 400 - 60, c.nearTop);
        EXPECT_EQ(baseline < 60, c.nearBottom);
        if (!c.nearTop && !c.nearBottom) {
            EXPECT_NEAR(baseline, 200, 30);
        }
    }
}

TEST_F(TextLayoutTest, RunsKeepTheirStyleAndTheTallestSetsTheLine) {
    TextLayout layout = Layout();
    std::vector<TextLayout::Run> runs = {{"small ", {1, 0, 0, 1}, 20, false},
                                         {"BIG", {0, 1, 0, 1}, 80, true}};
    auto r = layout.Layout(runs, BoxOf(2000, 400));
    // Five letters of "small" plus three of "BIG", the space leaving none, so glyph 5 is the "B".
    ASSERT_EQ(r.glyphs.size(), 8u);
    EXPECT_EQ(r.glyphs[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(r.glyphs[0].bold);
    EXPECT_EQ(r.glyphs[5].color, glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(r.glyphs[5].bold);
    EXPECT_EQ(r.glyphs[5].size, 80.0f);
    EXPECT_EQ(r.glyphs[0].pen.y, r.glyphs[5].pen.y);  // one baseline
    EXPECT_GE(r.extent.y, 80.0f);                     // the line is as tall as its biggest run, not its first
    // Bold is wider than regular for the same letters.
    float regular = layout.Layout({{"BIG", {1, 1, 1, 1}, 80, false}}, BoxOf(2000, 400)).extent.x;
    float bold = layout.Layout({{"BIG", {1, 1, 1, 1}, 80, true}}, BoxOf(2000, 400)).extent.x;
    EXPECT_GT(bold, regular);
}

TEST_F(TextLayoutTest, TruncationDropsWholeLinesThatDoNotFit) {
    TextLayout layout = Layout();
    std::vector<TextLayout::Run> runs = {{"one\ntwo\nthree\nfour", {1, 1, 1, 1}, 40, false}};
    auto box = BoxOf(1000, 100);
    auto all = layout.Layout(runs, box);
    // Without truncation all four lines are kept, even past the box's height.
    EXPECT_EQ(all.lines, 4);
    box.truncate = true;
    auto cut = layout.Layout(runs, box);
    EXPECT_EQ(cut.lines, 2);
    EXPECT_EQ(Letters(cut), "onetwo");
    // Too low for even one line, so nothing remains.
    box.size.y = 10;
    EXPECT_EQ(layout.Layout(runs, box).lines, 0);
}

TEST(TextLayoutUtf8, DecodesAndReplacesBrokenBytes) {
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
              (std::vector<unsigned>{'a', 0xE9, 0x20AC, 0x1F600}));
    // A lone continuation byte, a truncated sequence at the end, a lead byte followed by ASCII.
    EXPECT_EQ(TextLayout::DecodeUtf8("\x80z"), (std::vector<unsigned>{0xFFFD, 'z'}));
    // Each byte of the cut-off sequence gets its own replacement, hence two.
    EXPECT_EQ(TextLayout::DecodeUtf8("z\xE2\x82"), (std::vector<unsigned>{'z', 0xFFFD, 0xFFFD}));
    // Only the lead byte is replaced; the "z" after it is still decoded.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xC3z"), (std::vector<unsigned>{0xFFFD, 'z'}));
    EXPECT_TRUE(TextLayout::DecodeUtf8("").empty());
}

TEST(FontLoading, RejectsMissingAndNonFontFilesWithAReason) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::string path = ::testing::TempDir() + "not_a_font.ttf";
    FILE* f = std::fopen(path.c_str(), "wb");
    // The file must really exist, or the load would fail on opening and not on its contents.
    ASSERT_NE(f, nullptr);
    std::fputs("definitely not a font", f);
    std::fclose(f);
    // Cleared so that the message checked below can only come from the second load.
    error.clear();
    EXPECT_EQ(Font::Load(path, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

/*
 * Checks the geometry of UI rects: where anchors, pivot, offsets and transform put a rect on its
 * canvas, and how the canvas scales to the screen. The fixture builds a world with one root
 * canvas, and each test hangs rects under it and compares them in canvas units. The later tests
 * change the screen size through Input and expect scale, hit tests and conversions to follow at
 * once, without stepping the world. Expected values assume the 1080×1920 reference size, where one
 * unit is one pixel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Compares edges instead of sizes, so cases can state two corners; Rect stores an origin and a
// size, hence the sums for the upper edges. The label tells which table row failed.
void ExpectRect(const Rect& actual, glm::vec2 min, glm::vec2 max, const std::string& label) {
    EXPECT_NEAR(actual.x, min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.x + actual.width, max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y + actual.height, max.y, 1e-3f) << label;
}

class LayoutTest : public ::testing::Test {
  protected:
    // The root needs its own RectTransform as well as the Canvas: children are placed inside it,
    // and CanvasScalesToTheScreen reads the canvas area back through it.
    LayoutTest() {
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
    }
    // Without a parent the new rect goes directly under the root canvas, so its anchors are
    // fractions of the whole canvas.
    RectTransform& Make(const std::string& name, Object* parent = nullptr) {
        return world.CreateObject(name, parent ? parent : &root).AddComponent<RectTransform>();
    }

    // Must stay declared before root: members are initialised in declaration order, and root's
    // initialiser already calls into world.
    World world;
    Object& root = world.CreateObject("Canvas");
    Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(LayoutTest, AnchorsPivotAndStretchPlaceRectsInTheParent) {
    struct Case {
        const char* label;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;  // expected, canvas units on the 1080×1920 canvas
    };
    // Size is the anchor span times the parent's size, plus sizeDelta. The pivot point lies at the
    // pivot's fraction of the anchor span, moved by position. For "top bar" the width is 1080 - 40
    // = 1040 and the height 0 + 200; the pivot point is (540, 1920 - 100), so x runs from 540 -
    // 520 = 20 to 1060 and y from 1820 - 200 = 1620 to 1820.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        {"centred, moved",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {-40, 100},
         {100, 50},
         {450, 1035},
         {550, 1085}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
        {"pivot off the anchor", {0, 0}, {0, 0}, {1, 1}, {100, 100}, {100, 50}, {0, 50}, {100, 100}},
        {"full stretch, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1070, 1900}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-40, 200}, {20, 1620}, {1060, 1820}},
        {"middle half, nudged",
         {0.25f, 0.25f},
         {0.75f, 0.75f},
         {0, 0},
         {5, 5},
         {0, 0},
         {275, 485},
         {815, 1445}},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {200, 0}, {30, 0}, {230, 1920}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = Make(c.label);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        ExpectRect(rt.canvasRect(), c.min, c.max, c.label);
        EXPECT_NEAR(rt.rect().width, c.max.x - c.min.x, 1e-3f) << c.label;
        // rect() is measured from the pivot, not from the parent: for "top bar" its x is -0.5 ×
        // 1040 = -520.
        EXPECT_NEAR(rt.rect().x, -c.pivot.x * (c.max.x - c.min.x), 1e-3f) << c.label;
    }
}

TEST_F(LayoutTest, ChildrenLayOutInsideTheirParentAndOffsetsRoundTrip) {
    RectTransform& panel = Make("Panel");
    panel.Place({0, 0}, {300, 350}, {400, 300});  // pivot centred: spans (100, 200)-(500, 500)
    RectTransform& badge = Make("Badge", &panel.object());
    // Place takes one anchor point, a position and a size but no pivot, so the pivot is set apart.
    // At (1, 1) the badge's upper-right corner lands on the panel's, (500, 500).
    badge.SetPivot({1, 1});
    badge.Place({1, 1}, {0, 0}, {50, 50});
    ExpectRect(badge.canvasRect(), {450, 450}, {500, 500}, "badge in the panel's corner");
    RectTransform& fill = Make("Fill", &panel.object());
    fill.FillParent(10);
    ExpectRect(fill.canvasRect(), {110, 210}, {490, 490}, "inset fill");
    EXPECT_EQ(fill.offsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(fill.offsetMax(), glm::vec2(-10, -10));

    // Moving the parent carries the children; resizing it stretches only the stretching one.
    panel.SetAnchoredPosition({400, 350});
    // The panel now spans (100, 200)-(700, 500). The badge keeps its size and follows the corner
    // to x = 700, while the fill keeps its inset of 10 and grows to x = 690.
    panel.SetSizeDelta({600, 300});
    ExpectRect(badge.canvasRect(), {650, 450}, {700, 500}, "badge after the move");
    ExpectRect(fill.canvasRect(), {110, 210}, {690, 490}, "fill after the resize");

    // The Transform's local position adds to the anchored place (what tweens and animations move).
    badge.transform().SetLocalPosition({-100, 0, 0});
    ExpectRect(badge.canvasRect(), {550, 450}, {600, 500}, "badge nudged");
}

TEST_F(LayoutTest, ScaleAndRotationFollowTheTransformAndHitTestingFollowsThem) {
    RectTransform& card = Make("Card");
    card.Place({0.5f, 0.5f}, {0, 0}, {100, 100});  // centred on (540, 960)
    // Unscaled, the card spans (490, 910)-(590, 1010); scaling by 2 about the centred pivot pushes
    // each edge out by another 50.
    card.transform().SetLocalScale({2, 2, 1});
    ExpectRect(card.canvasRect(), {440, 860}, {640, 1060}, "doubled about its pivot");
    EXPECT_TRUE(card.Contains({630, 1050}));  // default screen: one pixel per unit
    EXPECT_FALSE(card.Contains({645, 960}));

    // A child inherits the scale: its corner offset doubles too.
    RectTransform& pin = Make("Pin", &card.object());
    pin.SetPivot({0, 0});
    pin.Place({0, 0}, {0, 0}, {10, 10});
    ExpectRect(pin.canvasRect(), {440, 860}, {460, 880}, "scaled child");

    card.transform().SetLocalScale({1, 1, 1});
    card.SetSizeDelta({200, 100});
    // Euler angles are in degrees, and positive z turns counter-clockwise. The 200×100 card
    // becomes 100 wide and 200 tall around the same centre.
    card.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(card.canvasRect(), {490, 860}, {590, 1060}, "turned a quarter");
    // Corners keep their identity through the turn: the lower-left one, (-100, -50) from the
    // pivot, turns to (50, -100), which is (590, 860) on the canvas.
    auto corners = card.worldCorners();
    EXPECT_NEAR(corners[0].x, 590, 1e-3f);  // lower-left of the rect is now at the lower right
    EXPECT_NEAR(corners[0].y, 860, 1e-3f);
    EXPECT_TRUE(card.Contains({540, 1050}));
    EXPECT_FALSE(card.Contains({630, 960}));  // inside the unturned rect, outside the turned one

    card.transform().SetLocalScale({0, 0, 1});  // a popup scaled to nothing catches nothing
    EXPECT_FALSE(card.Contains({540, 960}));
}

TEST_F(LayoutTest, CanvasScalesToTheScreen) {
    using Match = Canvas::ScreenMatch;
    struct Case {
        int width, height;
        Match match;
        float weight;
        float scale;
        glm::vec2 size;
    };
    // Two ratios compete: screen width over 1080 and screen height over 1920. Shrink takes the
    // smaller, so the whole reference area stays visible, and Expand the larger. For 1080×2400
    // they are 1 and 1.25. MatchWidthOrHeight uses width at weight 0 and height at 1; halfway it
    // blends by ratio, so 2 and 0.5 give 1, where a plain average would give 1.25. The canvas size
    // is the screen size divided by the scale.
    const Case cases[] = {
        {1080, 1920, Match::Shrink, 0, 1.0f, {1080, 1920}},
        {540, 960, Match::Shrink, 0, 0.5f, {1080, 1920}},
        {1080, 2400, Match::Shrink, 0, 1.0f, {1080, 2400}},            // a taller phone: more canvas height
        {1536, 2048, Match::Shrink, 0, 2048.0f / 1920, {1440, 1920}},  // a tablet: more width
        {1920, 1080, Match::Shrink, 0, 0.5625f, {3413.333f, 1920}},    // turned sideways, still all visible
        {1080, 2400, Match::Expand, 0, 1.25f, {864, 1920}},
        {2160, 960, Match::MatchWidthOrHeight, 0.5f, 1.0f, {2160, 960}},  // ×2 and ×½ meet at 1
        {540, 1920, Match::MatchWidthOrHeight, 0, 0.5f, {1080, 3840}},
        {540, 1920, Match::MatchWidthOrHeight, 1, 1.0f, {540, 1920}},
    };
    Input& input = world.Get<Input>();
    for (const Case& c : cases) {
        input.SetScreenSize(c.width, c.height);
        canvas->screenMatch = c.match;
        canvas->matchWidthOrHeight = c.weight;
        std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << label;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f) << label;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f) << label;
        ExpectRect(root.GetComponent<RectTransform>()->canvasRect(), {0, 0}, c.size, label + " canvas rect");
    }

    // In this mode the 540×1920 screen left by the last case has no say: the scale is the
    // constant, and one canvas unit covers two pixels.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2;
    EXPECT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->ScreenToCanvas({100, 50}), glm::vec2(50, 25));
    EXPECT_EQ(canvas->CanvasToScreen({50, 25}), glm::vec2(100, 50));
}

TEST_F(LayoutTest, ScreenPointsGoThroughTheCanvasScale) {
    world.Get<Input>().SetScreenSize(540, 960);
    RectTransform& button = Make("Button");
    button.Place({0, 0}, {200, 200}, {100, 100});  // canvas (150, 150)-(250, 250)
    Rect screen = button.screenRect();
    // At scale 0.5 the canvas corner (150, 150) becomes pixel 75 and the 100 unit sides become 50
    // pixels.
    EXPECT_EQ(screen, (Rect{75, 75, 50, 50}));
    EXPECT_TRUE(button.Contains({100, 100}));
    EXPECT_FALSE(button.Contains({200, 200}));  // that is canvas (400, 400)
    // Pixel (100, 100) is canvas (200, 200), exactly the button's pivot, and local points are
    // measured from there.
    EXPECT_EQ(button.ScreenToLocal({100, 100}).value(), glm::vec2(0, 0));

    // A nested canvas shares the root's scale; with overrideSorting it draws in its own order.
    Object& inner = world.CreateObject("Inner", &root);
    // With no inset given, the nested canvas covers the root exactly, as the last check confirms.
    inner.AddComponent<RectTransform>().FillParent();
    Canvas& nested = inner.AddComponent<Canvas>();
    nested.sortOrder = 7;
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(nested.scaleFactor(), 0.5f);
    // Still the root's order: the 7 set above has no effect until overrideSorting is on.
    EXPECT_EQ(nested.effectiveSortOrder(), 0);
    nested.overrideSorting = true;
    EXPECT_EQ(nested.effectiveSortOrder(), 7);
    EXPECT_EQ(inner.GetComponent<RectTransform>()->canvasRect(), (Rect{0, 0, 1080, 1920}));
}

TEST_F(LayoutTest, ResolutionChangesAreAnnouncedOnce) {
    Input& input = world.Get<Input>();
    std::vector<Screen> heard;
    input.onResolutionChanged.AddListener([&](const Screen& s) { heard.push_back(s); });
    input.SetScreenSize(720, 1280);
    // Setting the same size again must stay silent, so three calls give two announcements.
    input.SetScreenSize(720, 1280);
    input.SetScreenSize(1280, 720);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].width, 1280);
    // For 1280×720 the ratios are about 1.185 and 0.375; the canvas, left at its default match,
    // takes the smaller.
    EXPECT_NEAR(canvas->scaleFactor(), 720.0f / 1920.0f, 1e-5f);
}

/*
 * Builds sliders, images, buttons and canvases in a live world and checks the values, anchors,
 * rectangles, tints and order they report. The widgets are changed through setters or the
 * simulated finger, then read back. Positions are given in canvas units and pass through ToScreen
 * before the finger gets them, because touches are in screen pixels. Steps inside a test build on
 * each other: the value one line leaves is often the starting point of the next, so reordering
 * them changes the expected numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/DrawOrder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

using WidgetTest = UiFixture;

// One list records the whole run up to the comparison: 15 is heard as 10, -5 as 0, then 3.6, its
// rounding to 4, and 2 when the maximum drops. Setting 12, 4.2 and the quiet 1 must leave no
// entry, so one notification too many or too few breaks the match.
TEST_F(WidgetTest, SliderClampsRoundsAndNotifiesOnlyRealChanges) {
    Slider& slider = Widget("Volume", {540, 960}, {400, 40}).AddComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetRange(0, 10);

    slider.SetValue(15);
    EXPECT_EQ(slider.value(), 10);
    slider.SetValue(12);  // clamps to the same 10: nothing to tell
    slider.SetValue(-5);
    EXPECT_EQ(slider.value(), 0);
    slider.SetValue(3.6f);
    slider.SetWholeNumbers(true);  // rounds what is there
    EXPECT_EQ(slider.value(), 4);
    slider.SetValue(4.2f);  // rounds to the same 4
    slider.SetMaxValue(2);  // the value has to follow the range down
    EXPECT_EQ(slider.value(), 2);
    slider.SetValueWithoutNotify(1);
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 3.6f, 4, 2}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.5f);
    // NaN compares false with everything, so a plain clamp need not stop it. It has to end on 0,
    // the low end of the current range 0 to 2.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.value(), 0);

    slider.SetRange(5, 5);  // an empty range holds its one value
    EXPECT_EQ(slider.value(), 5);
    // Value minus minimum over maximum minus minimum would be 0 / 0 here; the result must be a
    // plain 0, not NaN.
    EXPECT_EQ(slider.normalizedValue(), 0);
}

TEST_F(WidgetTest, SliderFillFollowsTheValueAndAFingerSetsIt) {
    Image& track = Picture("Track", {540, 960}, {400, 40});
    Slider& slider = track.object().AddComponent<Slider>();
    Object& fillArea = Widget("FillArea", {0, 0}, {0, 0}, &track.object());
    fillArea.GetComponent<RectTransform>()->FillParent();
    RectTransform& fill = *Widget("Fill", {0, 0}, {0, 0}, &fillArea).GetComponent<RectTransform>();
    fill.FillParent();  // the slider sets the anchors along its axis, the other axis stays stretched
    slider.SetFillRect(&fill);
    slider.SetRange(0, 100);
    slider.SetValue(25);
    // 25 of 100 puts the right anchor at 0.25 of an area as wide as the track, so the fill
    // measures 0.25 × 400 = 100 units.
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(fill.anchorMax(), glm::vec2(0.25f, 1));
    EXPECT_NEAR(fill.canvasRect().width, 100, 1e-3f);
    // The quarter now hangs on the right end, so the left anchor moves to 1 - 0.25 = 0.75.
    slider.SetDirection(Slider::Direction::RightToLeft);
    EXPECT_EQ(fill.anchorMin(), glm::vec2(0.75f, 0));
    // Must be restored before the finger comes in: running right to left, a press at x 640 would
    // mean 25, not 75.
    slider.SetDirection(Slider::Direction::LeftToRight);

    // The track spans x 340..740 in canvas units.
    finger.Press(ToScreen({640, 960}));
    // The press alone sets the value, with no drag needed: (640 - 340) / 400 = 0.75 of the range.
    EXPECT_NEAR(slider.value(), 75, 1e-3f);
    finger.DragTo(ToScreen({900, 960}), 3);  // past the end: clamped
    EXPECT_EQ(slider.value(), 100);
    // Still the same touch: going past the end did not finish the drag, and coming back gives (440
    // - 340) / 400 = 0.25.
    finger.DragTo(ToScreen({440, 960}), 3);
    finger.Release();
    EXPECT_NEAR(slider.value(), 25, 1e-3f);

    // On an interactable slider x 700 would give 90, so a value still at 25 shows that the tap was
    // ignored.
    slider.SetInteractable(false);
    TapCanvas({700, 960});
    EXPECT_NEAR(slider.value(), 25, 1e-3f);
}

TEST_F(WidgetTest, ImageFillAmountIsClampedAndDecidesWhatShows) {
    Image& bar = Picture("Timer", {540, 960}, {200, 200});
    bar.SetFillAmount(1.5f);
    EXPECT_EQ(bar.fillAmount(), 1);
    bar.SetFillAmount(-1);
    EXPECT_EQ(bar.fillAmount(), 0);
    EXPECT_TRUE(bar.FillCovers({0.1f, 0.1f}));  // only Filled images are cut
    // The amount is still 0 from the clamp above, so the change of type alone turns the same point
    // from covered to uncovered.
    bar.SetType(Image::Type::Filled);
    EXPECT_FALSE(bar.FillCovers({0.1f, 0.1f}));

    using M = Image::FillMethod;
    using O = Image::FillOrigin;
    // `uv` runs from 0 to 1 across the image with y pointing up: filled by half from the bottom, y
    // 0.4 is covered.
    struct Case {
        M method;
        O origin;
        bool clockwise;
        float amount;
        glm::vec2 uv;
        bool covered;
    };
    // The points keep at least 0.1 away from the edge of the filled part, so float rounding cannot
    // flip a result. Example: 0.3 from the right covers x from 0.7 on, which takes in 0.8 and
    // leaves out 0.6.
    const Case cases[] = {
        {M::Horizontal, O::Left, true, 0.3f, {0.2f, 0.9f}, true},
        {M::Horizontal, O::Left, true, 0.3f, {0.4f, 0.9f}, false},
        {M::Horizontal, O::Right, true, 0.3f, {0.8f, 0.1f}, true},
        {M::Horizontal, O::Right, true, 0.3f, {0.6f, 0.1f}, false},
        {M::Vertical, O::Bottom, true, 0.5f, {0.9f, 0.4f}, true},
        {M::Vertical, O::Top, true, 0.5f, {0.9f, 0.4f}, false},
        // A quarter pie from the top, clockwise, covers the upper right.
        {M::Radial360, O::Top, true, 0.25f, {0.7f, 0.9f}, true},
        {M::Radial360, O::Top, true, 0.25f, {0.3f, 0.9f}, false},
        {M::Radial360, O::Top, true, 0.25f, {0.7f, 0.1f}, false},
        {M::Radial360, O::Top, false, 0.25f, {0.3f, 0.9f}, true},
        {M::Radial360, O::Bottom, true, 0.5f, {0.1f, 0.5f}, true},  // clockwise from the bottom: the left
                                                                    // half
        {M::Radial360, O::Bottom, true, 0.5f, {0.9f, 0.5f}, false},
        // Clockwise from the right: down, left, up; the upper right quarter is still to go.
        {M::Radial360, O::Right, true, 0.75f, {0.6f, 0.9f}, false},
        {M::Radial360, O::Right, true, 0.75f, {0.4f, 0.9f}, true},
        {M::Radial360, O::Right, true, 0.75f, {0.1f, 0.5f}, true},
    };
    // All cases share one image, so every setting is written each time; one left out would carry
    // over from the case before. The type stays Filled throughout.
    for (const Case& c : cases) {
        bar.SetFillMethod(c.method);
        bar.SetFillOrigin(c.origin);
        bar.SetFillClockwise(c.clockwise);
        bar.SetFillAmount(c.amount);
        EXPECT_EQ(bar.FillCovers(c.uv), c.covered)
            << int(c.method) << " origin " << int(c.origin) << " amount " << c.amount << " at " << c.uv.x
            << "," << c.uv.y;
    }
}

// The sprite is 100×200 and the box 400×200. The largest scale that fits is min(400 / 100, 200 /
// 200) = 1, so the picture stays 100 wide and starts at x -50 from the centre.
TEST_F(WidgetTest, ImagePreservesItsSpriteProportions) {
    Image& portrait = Picture("Face", {540, 960}, {400, 200});
    portrait.SetSprite(Sprite{"face", {100, 200}, nullptr, std::nullopt, 1});
    EXPECT_EQ(portrait.drawRect(), (Rect{-200, -100, 400, 200}));
    portrait.SetPreserveAspect(true);
    EXPECT_EQ(portrait.drawRect(), (Rect{-50, -100, 100, 200}));  // as tall as allowed, centred
    portrait.SetNativeSize();
    EXPECT_EQ(portrait.rectTransform()->sizeDelta(), glm::vec2(100, 200));
}

TEST_F(WidgetTest, DrawOrderIsHierarchyOrderPerCanvasBySortOrder) {
    Image& back = Picture("Back", {540, 960}, {100, 100});
    Image& front = Picture("Front", {540, 960}, {100, 100});
    Image& child = Picture("Child", {50, 50}, {10, 10}, &back.object());
    Text& label = Widget("Label", {540, 200}, {100, 100}).AddComponent<Text>();
    Object& overlay = world.CreateObject("Overlay");
    // Puts the overlay ahead of the fixture's canvas in the hierarchy. Top still has to come last,
    // which only its canvas's sortOrder can bring about.
    overlay.SetSiblingIndex(0);
    overlay.AddComponent<RectTransform>();
    overlay.AddComponent<Canvas>().sortOrder = 3;
    Image& top = Picture("Top", {540, 960}, {100, 100}, &overlay);
    world.CreateObject("NoCanvas").AddComponent<Image>();  // not on a canvas: never drawn

    // Collects afresh on each call, so the changes made between the checks show up without a world
    // step.
    auto names = [&] {
        std::vector<std::string> out;
        for (const DrawOrder::Item& item : DrawOrder::Collect(world))
            out.push_back(item.graphic->object().name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Child", "Front", "Label", "Top"}));
    // Two ways to drop out: a disabled image loses only itself, while a disabled canvas takes Top
    // with it although that image is still enabled.
    child.SetEnabled(false);
    overlay.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back", "Front", "Label"}));
    // Deactivating the whole object works like disabling the graphic: Back goes although its Image
    // is still enabled.
    back.object().SetActive(false);
    label.SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Front"}));
    (void)front;
    (void)top;
}

// The tint must go to the chosen graphic alone, while the button's own image stays white and goes
// on catching the touch.
TEST_F(WidgetTest, ButtonTintsItsChosenTargetAndClearsTheOldOne) {
    int clicks = 0;
    Button& button = ClickCounter("Go", {540, 960}, {200, 100}, clicks);
    Image& own = *button.GetComponent<Image>();
    Image& frame = Picture("Frame", {100, 50}, {220, 120}, &button.object());
    // The frame is centred on the button and larger than it, so it would lie in the way of the
    // press. With raycasts off the finger reaches the button's own image underneath.
    frame.SetRaycastTarget(false);
    ColorBlock colors;
    colors.pressed = Color::Red();
    button.SetColors(colors);
    button.SetTargetGraphic(&frame);
    finger.Press(ToScreen({540, 960}));
    EXPECT_EQ(frame.tint(), Color::Red());
    EXPECT_EQ(frame.drawColor(), Color::Red());
    EXPECT_EQ(own.tint(), Color::White());
    finger.Release();
    EXPECT_EQ(frame.tint(), Color::White());
    EXPECT_EQ(clicks, 1);
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A full-screen touch surface: what the game uses to read swipes on the 3D scene.
class TouchSurface : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    std::vector<PointerEvent> downs, ups;
    void OnPointerDown(const PointerEvent& e) override { downs.push_back(e); }
    void OnPointerUp(const PointerEvent& e) override { ups.push_back(e); }
};

// Notes every drag call it hears, like a snapping carousel beside a scroll view would.
class DragJournal : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    std::vector<std::string> calls;
    glm::vec2 lastPosition{0.0f};
    void OnBeginDrag(const PointerEvent&) override { calls.push_back("begin"); }
    void OnDrag(const PointerEvent& e) override {
        calls.push_back("drag");
        lastPosition = e.canvasPosition;
    }
    void OnEndDrag(const PointerEvent&) override { calls.push_back("end"); }
};

class ClickJournal : public Component, public IPointerClickHandler {
  public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

size_t CountOf(const std::vector<std::string>& calls, const std::string& what) {
    return size_t(std::count(calls.begin(), calls.end(), what));
}

}  // namespace

using EventSystemTest = UiFixture;

TEST_F(EventSystemTest, ButtonClicksOnTapAndTintsWhileHeld) {
    int clicks = 0;
    Button& button = ClickCounter("Play", {540, 960}, {300, 120}, clicks);
    Image& image = *button.GetComponent<Image>();

    finger.Press(ToScreen({540, 960}));
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(image.tint(), button.colors().pressed);
    EXPECT_EQ(events.pressTarget(0), &button.object());
    EXPECT_EQ(clicks, 0);  // a click needs the release
    finger.Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(image.tint(), button.colors().normal);

    TapCanvas({100, 100});  // off the button
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, FullScreenBlockerSwallowsTouchesBeneathIt) {
    int clicks = 0;
    Button& button = ClickCounter("Play", {540, 960}, {300, 120}, clicks);
    Image& blocker = Blocker();

    TapCanvas({540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.pressed());
    EXPECT_TRUE(events.IsPointerOverWidget());
    EXPECT_EQ(events.Raycast(ToScreen({540, 960})), &blocker);

    // The blocker stops catching once it is no raycast target or is gone; then the button answers.
    blocker.SetRaycastTarget(false);
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, 1);
    blocker.SetRaycastTarget(true);
    blocker.object().SetActive(false);
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, NonInteractableButtonIgnoresPressesButStillCatchesThem) {
    int behindClicks = 0;
    ClickCounter("Behind", {540, 960}, {600, 600}, behindClicks);
    int clicks = 0;
    Button& button = ClickCounter("Locked", {540, 960}, {300, 120}, clicks);
    button.SetInteractable(false);
    EXPECT_EQ(button.state(), Selectable::State::Disabled);
    EXPECT_EQ(button.GetComponent<Image>()->tint(), button.colors().disabled);

    finger.Press(ToScreen({540, 960}));
    EXPECT_FALSE(button.pressed());
    finger.Release();
    button.Press();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(behindClicks, 0);  // greyed out is not see-through

    button.SetInteractable(true);
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behindClicks, 0);
}

TEST_F(EventSystemTest, TopmostOfOverlappingWidgetsGetsTheClick) {
    int first = 0, second = 0;
    Button& a = ClickCounter("A", {500, 960}, {300, 300}, first);
    ClickCounter("B", {600, 960}, {300, 300}, second);

    TapCanvas({550, 960});  // in both; B is the later sibling
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    TapCanvas({400, 960});  // only in A
    EXPECT_EQ(first, 1);

    a.object().SetAsLastSibling();
    TapCanvas({550, 960});
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);

    // A canvas with a higher sort order is on top even though it comes first in the hierarchy.
    Object& popupCanvas = world.CreateObject("Popup");
    popupCanvas.SetSiblingIndex(0);
    popupCanvas.AddComponent<RectTransform>();
    popupCanvas.AddComponent<Canvas>().sortOrder = 5;
    int popup = 0;
    ClickCounter("Ok", {550, 960}, {100, 100}, popup, &popupCanvas);
    TapCanvas({550, 960});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(first, 2);
    popupCanvas.GetComponent<Canvas>()->sortOrder = -1;
    TapCanvas({550, 960});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(first, 3);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    int clicks = 0;
    Button& button = ClickCounter("Buy", {540, 960}, {400, 200}, clicks);
    // The icon is hit first (a later, deeper raycast target) and has no handler of its own; the label
    // lets touches through.
    Picture("Icon", {50, 100}, {80, 80}, &button.object());
    Text& label = Widget("Label", {250, 100}, {200, 100}, &button.object()).AddComponent<Text>();
    label.SetText("Buy");
    EXPECT_FALSE(label.raycastTarget());

    TapCanvas({540 - 200 + 50, 960 - 100 + 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(events.Raycast(ToScreen({390, 960}))->object().name(), "Icon");

    // A handler closer to the hit wins, and only it hears the click.
    Object& icon = *button.object().Find("Icon");
    auto& own = icon.AddComponent<ClickJournal>();
    TapCanvas({390, 960});
    EXPECT_EQ(own.clicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ClickNeedsReleaseOnTheSameWidgetWithoutDragging) {
    int a = 0, b = 0;
    ClickCounter("A", {300, 960}, {200, 200}, a);
    ClickCounter("B", {800, 960}, {200, 200}, b);

    finger.Press(ToScreen({300, 960}));
    finger.DragTo(ToScreen({800, 960}), 5);
    finger.Release();
    EXPECT_EQ(a + b, 0);

    // A wobble inside the threshold (10 canvas units) is still a tap; past it is not.
    finger.Press(ToScreen({300, 960}));
    finger.DragTo(ToScreen({308, 960}), 2);
    finger.Release();
    EXPECT_EQ(a, 1);
    finger.Press(ToScreen({300, 960}));
    finger.DragTo(ToScreen({340, 960}), 2);
    finger.DragTo(ToScreen({300, 960}), 2);  // coming back does not make it a tap again
    finger.Release();
    EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, ToggleRaisesOnlyRealChanges) {
    Image& box = Picture("Sound", {540, 960}, {100, 100});
    Toggle& toggle = box.object().AddComponent<Toggle>();
    Image& check = Picture("Check", {50, 50}, {60, 60}, &box.object());
    check.SetRaycastTarget(false);
    toggle.SetCheckMark(&check);
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(false);  // already off
    EXPECT_TRUE(heard.empty());
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    EXPECT_TRUE(check.enabled());

    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    EXPECT_EQ(heard.size(), 1u);

    TapCanvas({540, 960});
    TapCanvas({540, 960});
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
    toggle.SetInteractable(false);
    TapCanvas({540, 960});
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(EventSystemTest, TouchSurfaceGetsPressAndReleaseWithScreenAndCanvasPositions) {
    Image& surface = Blocker();
    auto& touch = surface.object().AddComponent<TouchSurface>();

    finger.Press({100, 200});
    ASSERT_EQ(touch.downs.size(), 1u);
    EXPECT_EQ(touch.downs[0].position, glm::vec2(100, 200));
    EXPECT_EQ(touch.downs[0].canvasPosition, glm::vec2(200, 400));  // half-size screen
    EXPECT_EQ(touch.downs[0].canvas, canvas);
    EXPECT_TRUE(touch.ups.empty());

    finger.DragTo({300, 450}, 4);
    finger.Release();
    ASSERT_EQ(touch.ups.size(), 1u);
    EXPECT_EQ(touch.ups[0].position, glm::vec2(300, 450));
    EXPECT_EQ(touch.ups[0].canvasPosition, glm::vec2(600, 900));
    EXPECT_EQ(touch.ups[0].pressPosition, glm::vec2(100, 200));
    EXPECT_EQ(touch.ups[0].canvasPressPosition, glm::vec2(200, 400));

    // The release goes to what was pressed even when the finger lifts over something else.
    Picture("Badge", {900, 1700}, {200, 200});
    finger.Press({100, 200});
    finger.DragTo(ToScreen({900, 1700}), 3);
    finger.Release();
    EXPECT_EQ(touch.ups.size(), 2u);
}

TEST_F(EventSystemTest, DragsReachTheScrollViewAndEveryDragHandlerBesideIt) {
    Image& backdrop = Blocker();
    Image& view = Picture("List", {540, 960}, {600, 800});
    view.object().AddComponent<RectMask>();
    auto& scroll = view.object().AddComponent<ScrollRect>();
    auto& carousel = view.object().AddComponent<DragJournal>();
    scroll.horizontal = false;
    scroll.inertia = false;
    Object& content = world.CreateObject("Content", &view.object());
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({600, 2000});
    scroll.SetContent(&contentRect);
    int rowClicks = 0;
    Object& row = Widget("Row", {0, -100}, {400, 100}, &content);
    row.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    Button& rowButton = row.AddComponent<Button>();
    row.AddComponent<Image>();
    rowButton.onClick.AddListener([&] { ++rowClicks; });

    // The row sits at the top of the view: canvas (540, 1260).
    glm::vec2 start{540, 1260};
    EXPECT_EQ(events.Raycast(ToScreen(start)), row.GetComponent<Image>());
    finger.Press(ToScreen(start));
    EXPECT_TRUE(rowButton.pressed());
    finger.DragTo(ToScreen(start + glm::vec2(0, 300)), 10);  // 30 units a frame: the drag begins at once
    EXPECT_TRUE(scroll.dragging());
    EXPECT_TRUE(events.dragging(0));
    // The content follows the finger from where the drag began, one step in.
    EXPECT_NEAR(contentRect.anchoredPosition().y, 270.0f, 1e-3f);
    EXPECT_NEAR(carousel.lastPosition.y, 1560.0f, 1e-3f);
    finger.Release();

    EXPECT_FALSE(scroll.dragging());
    EXPECT_EQ(CountOf(carousel.calls, "begin"), 1u);
    EXPECT_EQ(CountOf(carousel.calls, "drag"), 10u);
    EXPECT_EQ(CountOf(carousel.calls, "end"), 1u);
    EXPECT_EQ(carousel.calls.front(), "begin");
    EXPECT_EQ(carousel.calls.back(), "end");
    EXPECT_EQ(rowClicks, 0);  // a drag is not a tap
    EXPECT_FALSE(rowButton.pressed());

    // Scrolled out of the view, the row is clipped away: a tap where it now is reaches what is behind.
    glm::vec2 rowNow = row.GetComponent<RectTransform>()->canvasRect().center();
    EXPECT_GT(rowNow.y, 1360.0f);
    EXPECT_EQ(events.Raycast(ToScreen(rowNow)), &backdrop);
    view.object().GetComponent<RectMask>()->SetEnabled(false);
    EXPECT_EQ(events.Raycast(ToScreen(rowNow)), row.GetComponent<Image>());
}

TEST_F(EventSystemTest, TurningEventsOffLetsGoOfWhatIsHeld) {
    int clicks = 0;
    Button& button = ClickCounter("Held", {540, 960}, {300, 120}, clicks);
    finger.Press(ToScreen({540, 960}));
    ASSERT_TRUE(button.pressed());
    events.sendEvents = false;
    finger.Hold(1);
    EXPECT_FALSE(button.pressed());
    finger.Release();
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, 0);
    events.sendEvents = true;
    TapCanvas({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DestroyingTheHeldWidgetMidPressIsHarmless) {
    int clicks = 0;
    Button& button = ClickCounter("Gone", {540, 960}, {300, 120}, clicks);
    finger.Press(ToScreen({540, 960}));
    world.Destroy(button.object());
    finger.Hold(1);
    finger.Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events.pressTarget(0), nullptr);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAtOnce) {
    int left = 0, right = 0;
    ClickCounter("Left", {270, 300}, {300, 200}, left);
    ClickCounter("Right", {810, 300}, {300, 200}, right);
    SimulatedTouch second(world, 1);
    finger.Press(ToScreen({270, 300}));
    second.Press(ToScreen({810, 300}));
    finger.Release();
    second.Release();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);

    input.SetMultiTouchEnabled(false);
    finger.Press(ToScreen({270, 300}));
    second.Press(ToScreen({810, 300}));  // only the first finger counts
    second.Release();
    finger.Release();
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 1);
}

TEST_F(EventSystemTest, AButtonCarriedThroughAStillFingerIsNotTapped) {
    struct Case {
        float slide;  // canvas units the button moves up while the finger is down; it is 120 tall
        int clicks;
    };
    // The finger is near the button's top; the last two slides leave it still on the button.
    for (const Case& c : {Case{0, 1}, Case{40, 1}, Case{56, 1}, Case{64, 0}, Case{90, 0}}) {
        int clicks = 0;
        Button& button = ClickCounter("Sliding", {540, 960}, {300, 120}, clicks);
        RectTransform& rect = *button.GetComponent<RectTransform>();
        finger.Press(ToScreen({540, 1010}));
        rect.SetAnchoredPosition(rect.anchoredPosition() + glm::vec2(0, c.slide));
        finger.Hold(1);
        finger.Release();
        EXPECT_EQ(clicks, c.clicks) << "slid " << c.slide;
        world.Destroy(button.object());
        world.Step(1.0 / 60.0);
    }
}

/*
 * Checks two ways for UI to make room for strips along the screen edges, whose heights
 * ScreenInsets holds. SafeAreaPanel shrinks a stretched rect through its offsets, while
 * SafeAreaLift raises a widget without touching its anchored position. Both pick up a new inset
 * during a world step or at once through Apply.
 */
#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaLift.h"
#include "engine/ui/SafeAreaPanel.h"
#include "engine/ui/ScreenInsets.h"

namespace engine {
namespace {

TEST(SafeAreaPanelTest, ThePanelGivesWayToTheStripsAndTakesItsPlaceBackAfter) {
    World world;
    Object& panel = world.CreateObject("Panel");
    RectTransform& rect = panel.AddComponent<RectTransform>();
    rect.SetOffsets({10, 20}, {-10, -30});
    SafeAreaPanel& safe = panel.AddComponent<SafeAreaPanel>();
    ScreenInsets& insets = world.Get<ScreenInsets>();

    // Adds to the panel's own margin: 20 + 150 = 170.
    insets.SetBottom(150);
    world.Step(0.1);
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10, 170));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-10, -30));

    insets.SetBottom(0);
    insets.SetTop(150);
    // Insets are applied to the original offsets, not the current ones: the bottom returns to 20
    // and the top becomes -30 - 150 = -180.
    safe.Apply();
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-10, -180));
}

// A card parked below the screen and slid up by its anchored position: the strip lifts the whole
// slide, and the position the animation writes is left alone.
TEST(SafeAreaLiftTest, AWidgetOnTheLowerEdgeRisesByTheStripWithoutItsPositionChanging) {
    World world;
    Object& screen = world.CreateObject("Screen");
    RectTransform& parent = screen.AddComponent<RectTransform>();
    parent.SetSizeDelta({1080, 1920});
    Object& card = world.CreateObject("Card", &screen);
    RectTransform& rect = card.AddComponent<RectTransform>();
    rect.Place({0.5f, 0.0f}, {0, 445}, {860, 500});
    const float restingBottom = rect.canvasRect().y;
    SafeAreaLift& lift = card.AddComponent<SafeAreaLift>();
    ScreenInsets& insets = world.Get<ScreenInsets>();

    insets.SetBottom(150);
    world.Step(0.1);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 445));
    EXPECT_NEAR(rect.canvasRect().y - restingBottom, 150.0f, 1e-3f);

    // Moved while still lifted: removing the strip must keep this new position and bring the
    // anchor back to 0.
    rect.SetAnchoredPosition({0, -700});
    insets.SetBottom(0);
    lift.Apply();
    EXPECT_EQ(rect.anchorMin().y, 0.0f);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, -700));
}

}  // namespace
}  // namespace engine

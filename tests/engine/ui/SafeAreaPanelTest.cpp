#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"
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

    insets.SetBottom(150);
    world.Step(0.1);
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10, 170));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-10, -30));

    insets.SetBottom(0);
    insets.SetTop(150);
    safe.Apply();
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-10, -180));
}

}  // namespace
}  // namespace engine

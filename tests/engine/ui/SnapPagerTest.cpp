#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapPager.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// The pager's rules come from the component built on it; this one takes them as they are given.
class RuledPager : public SnapPager {
  public:
    explicit RuledPager(Rules rules) : SnapPager(rules) {}
};

struct RestCase {
    const char* name;
    std::optional<float> restY;
    // Where each page ends up, and where the content rests on every page.
    float pageY;
    float contentY;
};

// Three pages raised 40 units in a 200-wide horizontal view.
class SnapPagerRest : public UiFixture, public ::testing::WithParamInterface<RestCase> {
  protected:
    static constexpr float kPageY = 40.0f;

    SnapPagerRest() {
        Object& view = Widget("View", {270, 480}, {200, 300});
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.vertical = false;
        // Only the pager moves the content here; the view's own edges would pull it back.
        scroll.movementType = ScrollRect::MovementType::Unrestricted;
        Object& strip = Widget("Pages", {0, 0}, {200, 300}, &view);
        for (int i = 0; i < 3; ++i)
            Widget("Page" + std::to_string(i), {0, 0}, {300, 300}, &strip)
                .GetComponent<RectTransform>()
                ->SetAnchoredPosition({0.0f, kPageY});
        scroll.SetContent(strip.GetComponent<RectTransform>());
        pager = &view.AddComponent<RuledPager>(
            SnapPager::Rules{.restY = GetParam().restY, .snapDistanceSquared = 0.25f});
        world.Step(1.0 / 60.0);
    }

    RuledPager* pager = nullptr;
};

}  // namespace

TEST_P(SnapPagerRest, TheContentRestsAtItsHeightOnEveryPage) {
    const RestCase& c = GetParam();
    for (int i = 0; i < 3; ++i) {
        auto* page = pager->container->object().child(size_t(i))->GetComponent<RectTransform>();
        EXPECT_FLOAT_EQ(page->anchoredPosition().y, c.pageY) << i;
    }
    EXPECT_FLOAT_EQ(pager->container->anchoredPosition().y, c.contentY) << "on the first page";
    pager->LerpToPage(2);
    for (int i = 0; i < 120 && pager->isLerp; ++i)
        world.Step(1.0 / 60.0);
    EXPECT_FALSE(pager->isLerp);
    EXPECT_EQ(pager->container->anchoredPosition(), glm::vec2(pager->pagePos[2].x, c.contentY));
}

// A fixed rest keeps each page at its own height; without one the pages line up on the middle.
INSTANTIATE_TEST_SUITE_P(Rules, SnapPagerRest,
                         ::testing::Values(RestCase{"FixedHeight", 3.5f, 40.0f, 3.5f},
                                           RestCase{"MiddleLine", std::nullopt, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

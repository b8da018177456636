#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// A vertical list: a 600×800 view centred on the canvas, showing the top of 2000 units of content.
class ScrollRectTest : public UiFixture {
  protected:
    ScrollRectTest() {
        Image& view = Picture("List", {540, 960}, {600, 800});
        scroll = &view.object().AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = &world.CreateObject("Content", &view.object()).AddComponent<RectTransform>();
        content->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({600, 2000});
        scroll->SetContent(content);
    }

    // A finger flick of `distance` canvas units up over `frames` frames.
    void Flick(float distance, int frames) {
        finger.Press(ToScreen({540, 700}));
        finger.DragTo(ToScreen({540, 700 + distance}), frames);
        finger.Release();
    }

    float y() const { return content->anchoredPosition().y; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentRange) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top shows
    std::vector<glm::vec2> heard;
    scroll->onValueChanged.AddListener([&](glm::vec2 p) { heard.push_back(p); });
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(y(), 1200, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(y(), 600, 1e-3f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[1].y, 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, AFlingCoastsAndSlowsDown) {
    Flick(300, 5);
    float released = y();
    EXPECT_GT(scroll->velocity().y, 1000.0f);
    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 30; ++i) {
        finger.Hold(1);
        steps.push_back(y() - last);
        last = y();
    }
    EXPECT_GT(y(), released + 100);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(steps[i], steps[i - 1]) << "frame " << i;
    EXPECT_GT(steps.back(), 0.0f);

    // Without inertia the list stops where the finger left it.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(1);
    Flick(300, 5);
    float stopped = y();
    finger.Hold(10);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, ElasticPullResistsAndSpringsBack) {
    scroll->inertia = false;
    finger.Press(ToScreen({540, 1200}));
    finger.DragTo(ToScreen({540, 800}), 8);  // pulling the top down: past the edge
    float pulled = y();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -400.0f + 50.0f);  // the first 50 units of the pull went before the drag began
    finger.Release();
    finger.Hold(60);  // a second is plenty for the 0.1 s elasticity
    EXPECT_NEAR(y(), 0.0f, 0.01f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, ClampedNeverPassesTheEdge) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    finger.Press(ToScreen({540, 1200}));
    finger.DragTo(ToScreen({540, 800}), 8);
    EXPECT_EQ(y(), 0.0f);
    finger.Release();

    Flick(1400, 4);  // a hard fling towards the bottom end
    finger.Hold(120);
    EXPECT_NEAR(y(), 1200.0f, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, DisabledAxisStaysPut) {
    finger.Press(ToScreen({540, 700}));
    finger.DragTo(ToScreen({740, 900}), 5);
    finger.Release();
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_GT(y(), 0.0f);
}

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationEventRelay.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::UiFixture;

namespace {

// 1/16 s frames add up exactly, so "at the declared time" means on exactly that frame.
constexpr double kFrame = 1.0 / 16.0;

// A popup: slides up and fades in on "Enter", shrinks and fades out on "Close", telling its owner
// through animation events when each is done.
std::shared_ptr<const AnimatorController> PopupController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", 0);
    AnimatorState& enter = controller->AddState("Enter", 0.5);
    enter.AddTrack(AnimationTrack::LocalPosition()).Key(0, glm::vec3(0, -400, 0)).Key(0.5, glm::vec3(0));
    enter.AddTrack(AnimationTrack::Float("", "alpha")).Key(0, 0.0f).Key(0.5, 1.0f);
    enter.AddTrack(AnimationTrack::Float("Title", "fontSize")).Key(0, 20.0f).Key(0.5, 40.0f);
    enter.AddTrack(AnimationTrack::Float("Timer", "fillAmount")).Key(0, 0.0f).Key(0.5, 2.0f);  // clamps
    enter.AddTrack(AnimationTrack::Float("", "sizeDelta.x")).Key(0, 400.0f).Key(0.5, 600.0f);
    enter.AddEvent(0.5, "Entered");
    AnimatorState& close = controller->AddState("Close", 0.25);
    close.AddTrack(AnimationTrack::LocalScale()).Key(0, glm::vec3(1)).Key(0.25, glm::vec3(0, 0, 1));
    close.AddTrack(AnimationTrack::Float("", "color.a")).Key(0, 1.0f).Key(0.25, 0.0f);
    close.AddEvent(0.25, "Closed");
    return controller;
}

}  // namespace

class WidgetAnimationTest : public UiFixture {
  protected:
    WidgetAnimationTest() {
        popup = &ClickCounter("Popup", {540, 960}, {600, 400}, clicks);
        image = popup->GetComponent<Image>();
        title = &Widget("Title", {300, 300}, {500, 100}, &popup->object()).AddComponent<Text>();
        timer = &Picture("Timer", {300, 100}, {100, 100}, &popup->object());
        timer->SetType(Image::Type::Filled);
        timer->SetRaycastTarget(false);
        auto& relay = popup->object().AddComponent<AnimationEventRelay>();
        relay.On("Entered", [this] { heard.push_back({"Entered", world.time().time}); });
        relay.On("Closed", [this] {
            heard.push_back({"Closed", world.time().time});
            popup->object().SetActive(false);
        });
        animator = &popup->object().AddComponent<Animator>(PopupController());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(kFrame);
    }
    float bottom() const { return popup->GetComponent<RectTransform>()->canvasRect().y; }

    struct Heard {
        std::string name;
        double at;
    };
    int clicks = 0;
    Button* popup = nullptr;
    Image* image = nullptr;
    Text* title = nullptr;
    Image* timer = nullptr;
    Animator* animator = nullptr;
    std::vector<Heard> heard;
    SimulatedTouch tapper{world, 0, kFrame};  // on the same clock as the frames
};

TEST_F(WidgetAnimationTest, EnterSlidesFadesAndRaisesItsEventAtTheDeclaredTime) {
    Frames(1);
    EXPECT_FLOAT_EQ(bottom(), 760);  // laid out: centred, 400 tall
    animator->Play("Enter");
    EXPECT_FLOAT_EQ(bottom(), 360);  // the first pose shows at once: 400 lower
    EXPECT_FLOAT_EQ(image->alpha(), 0);

    Frames(4);  // a quarter second: halfway
    EXPECT_FLOAT_EQ(bottom(), 560);
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(title->fontSize(), 30);
    EXPECT_FLOAT_EQ(timer->fillAmount(), 1);  // keyed to 2, held at the top
    EXPECT_FLOAT_EQ(popup->GetComponent<RectTransform>()->sizeDelta().x, 500);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(events.Raycast(ToScreen({540, 1100})), nullptr);  // its laid-out top is not reached yet

    double started = world.time().time - 4 * kFrame;
    Frames(3);
    EXPECT_TRUE(heard.empty());
    Frames(1);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "Entered");
    EXPECT_DOUBLE_EQ(heard[0].at - started, 0.5);
    EXPECT_FLOAT_EQ(bottom(), 760);
    EXPECT_FLOAT_EQ(image->alpha(), 1);

    // Where the animation put it is where it catches touches.
    tapper.Tap(ToScreen({540, 1100}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetAnimationTest, CloseShrinksItsHitAreaAndItsEventHidesIt) {
    animator->Play("Close");
    Frames(2);  // half size about its centre: 300×200
    EXPECT_FLOAT_EQ(image->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(popup->GetComponent<RectTransform>()->canvasRect().width, 300);
    tapper.Tap(ToScreen({540 + 200, 960}));  // inside the full-size popup, outside the shrunk one
    EXPECT_EQ(clicks, 0);
    // The tap took two more frames, 0.25 s in all: the state has ended.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, "Closed");
    EXPECT_DOUBLE_EQ(heard[0].at, 4 * kFrame);
    EXPECT_FALSE(popup->object().activeInHierarchy());
    tapper.Tap(ToScreen({540, 960}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetAnimationTest, UnknownPropertiesAreRefusedSoTheAnimatorCanReportThem) {
    EXPECT_FALSE(image->SetAnimatedFloat("glow", 1));
    EXPECT_FALSE(title->SetAnimatedFloat("fillAmount", 1));
    EXPECT_TRUE(title->SetAnimatedFloat("color.g", 0.25f));
    EXPECT_FLOAT_EQ(title->color().g, 0.25f);
    RectTransform& rt = *popup->GetComponent<RectTransform>();
    EXPECT_TRUE(rt.SetAnimatedFloat("anchoredPosition.y", 12));
    EXPECT_EQ(rt.anchoredPosition().y, 12);
    EXPECT_FALSE(rt.SetAnimatedFloat("alpha", 1));
}

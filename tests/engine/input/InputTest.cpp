/*
 * Injects pointer, key and back events and checks what the input service reports after each world
 * step. Injected events wait in a queue until a step applies them, so a test injects, steps and
 * then reads. Events that would hide one another, such as a press and its release, are spread over
 * several frames, while moves within one frame are merged. The mouse button flags follow one
 * primary finger, and the touch list shows them all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SimulatedTouch.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
  protected:
    void Frame() { world.Step(1.0 / 60.0); }
    // "D" went down this frame, "H" held, "U" went up this frame, "-" none: one letter a frame.
    std::string Flags() const {
        // The letters add up: a press frame reads "DH", since a button that just went down is also
        // held, and a release frame reads "U" alone.
        std::string f;
        if (input.GetMouseButtonDown(0)) f += "D";
        if (input.GetMouseButton(0)) f += "H";
        if (input.GetMouseButtonUp(0)) f += "U";
        return f.empty() ? "-" : f;
    }
    std::string Phases() const {
        // Indexed by the numeric value of the phase, so the order here must match the order of the
        // enumerators.
        static const char* kNames[] = {"began", "moved", "still", "ended", "canceled"};
        std::string out;
        for (const Touch& t : input.touches())
            out += (out.empty() ? "" : " ") + std::to_string(t.id) + ":" + kNames[int(t.phase)];
        return out;
    }

    World world;
    Input& input = world.Get<Input>();
};

}  // namespace

TEST_F(InputTest, PressFlagsHoldForExactlyOneFrame) {
    std::vector<std::string> frames;
    input.InjectPointerDown(0, {100, 100});
    EXPECT_EQ(Flags(), "-");  // nothing changes until the frame applies it
    Frame();
    frames.push_back(Flags());
    Frame();
    frames.push_back(Flags());
    input.InjectPointerUp(0, {100, 100});
    Frame();
    frames.push_back(Flags());
    Frame();
    frames.push_back(Flags());
    // A press, a frame of holding, a release and an idle frame.
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "U", "-"}));
    EXPECT_FALSE(input.GetMouseButtonDown(1));
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesAreNotLost) {
    // A quick double tap that fits between two frames still shows as two presses.
    input.InjectPointerDown(0, {10, 10});
    input.InjectPointerUp(0, {10, 10});
    input.InjectPointerDown(0, {12, 12});
    input.InjectPointerUp(0, {12, 12});
    std::vector<std::string> frames;
    // Four queued changes to one finger take four frames. The fifth is idle and reads "- ": the
    // dash for no flags, the space, and no phases.
    for (int i = 0; i < 5; ++i) {
        Frame();
        frames.push_back(Flags() + " " + Phases());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"DH 0:began", "U 0:ended", "DH 0:began", "U 0:ended", "- "}));

    // Back presses are spread out the same way, so two of them show on two frames and the third
    // has none.
    input.InjectBack();
    input.InjectBack();
    Frame();
    EXPECT_TRUE(input.backPressedThisFrame());
    Frame();
    EXPECT_TRUE(input.backPressedThisFrame());
    Frame();
    EXPECT_FALSE(input.backPressedThisFrame());
}

TEST_F(InputTest, AKeyIsDownForOneFrameAndTwoPressesLandInTwoFrames) {
    input.InjectKey(Key::Right);
    input.InjectKey(Key::Space);
    input.InjectKey(Key::Right);
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        Frame();
        std::string down;
        // Letters come out in the order of this list, not of the injected keys, so a frame with
        // Right and Space reads "RS".
        for (auto [key, name] : {std::pair{Key::Left, 'L'}, std::pair{Key::Right, 'R'},
                                 std::pair{Key::Space, 'S'}, std::pair{Key::R, 'r'}, std::pair{Key::I, 'i'}})
            if (input.GetKeyDown(key)) down += name;
        frames.push_back(down);
    }
    // The second press of the same key waits for the next frame.
    EXPECT_EQ(frames, (std::vector<std::string>{"RS", "R", ""}));
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
    input.InjectPointerDown(3, {100, 100});
    Frame();
    ASSERT_EQ(input.touchCount(), 1u);
    EXPECT_EQ(Phases(), "3:began");
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(0, 0));
    // Both moves land in one frame and merge into a single delta measured from the last frame: 110
    // - 100 = 10 and 95 - 100 = -5.
    input.InjectPointerMove(3, {104, 100});
    input.InjectPointerMove(3, {110, 95});
    Frame();
    EXPECT_EQ(Phases(), "3:moved");
    EXPECT_EQ(input.touches()[0].deltaPosition, glm::vec2(10, -5));
    EXPECT_EQ(input.touches()[0].startPosition, glm::vec2(100, 100));
    Frame();
    EXPECT_EQ(Phases(), "3:still");
    // The place of release counts as movement too: 120 - 110 = 10 on the frame the touch ends.
    input.InjectPointerUp(3, {120, 95});
    Frame();
    EXPECT_EQ(Phases(), "3:ended");
    EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(10, 0));
    EXPECT_EQ(input.pointerPosition(), glm::vec2(120, 95));
    // The ended touch stays in the list for one frame and is gone on this one.
    Frame();
    EXPECT_EQ(input.touchCount(), 0u);
    EXPECT_EQ(input.pointerPosition(), glm::vec2(120, 95));  // where it last was

    input.InjectPointerDown(4, {50, 50});
    Frame();
    input.InjectPointerCancel(4);
    Frame();
    EXPECT_EQ(Phases(), "4:canceled");
    // A cancel releases the mouse button just as a lift does, so code that waits for the release
    // is not left hanging.
    EXPECT_EQ(Flags(), "U");
}

TEST_F(InputTest, MouseXIsTheFramesHorizontalMovementTimesSensitivity) {
    input.InjectPointerDown(0, {500, 500});  // landing far from the last position is no movement
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
    input.InjectPointerMove(0, {550, 480});
    Frame();
    // Fifty units across give 5 and twenty down give -2, so the default sensitivity is 0.1 per
    // unit.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.0f);
    input.axisSensitivity = 1;
    input.InjectPointerMove(0, {530, 480});
    Frame();
    // From 550 to 530 is -20, unscaled now that the sensitivity is 1.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -20.0f);
    // A frame without a move brings the axis back to zero instead of repeating the last value.
    Frame();
    EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);

    // A mouse hovering with no button down still moves the pointer.
    input.InjectPointerUp(0, {530, 480});
    Frame();
    input.InjectPointerMove(0, {600, 480});
    Frame();
    EXPECT_EQ(input.pointerPosition(), glm::vec2(600, 480));
    // 600 - 530 = 70, measured from the place of release.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 70.0f);
    EXPECT_EQ(Flags(), "-");
}

TEST_F(InputTest, ThePrimaryPointerIsTheFirstFingerUntilItLifts) {
    input.InjectPointerDown(1, {10, 10});
    Frame();
    input.InjectPointerDown(2, {90, 90});
    input.InjectPointerMove(2, {95, 90});
    Frame();
    EXPECT_EQ(Flags(), "H");  // the second finger is no new press of the pointer
    EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 10));
    EXPECT_EQ(input.touchCount(), 2u);
    input.InjectPointerUp(1, {10, 10});
    Frame();
    EXPECT_EQ(Flags(), "U");
    Frame();
    EXPECT_EQ(Flags(), "-");  // the finger still down does not take over
    // Finger 2 is not the primary, so its lift does not hold back finger 5. Both are applied in
    // one frame, and the new finger becomes the primary with a full press.
    input.InjectPointerUp(2, {95, 90});
    input.InjectPointerDown(5, {40, 40});
    Frame();
    EXPECT_EQ(Flags(), "DH");
    EXPECT_EQ(input.pointerPosition(), glm::vec2(40, 40));

    // The primary lifting and a new finger landing in one frame come a frame apart, so the new
    // one becomes the primary.
    input.InjectPointerUp(5, {40, 40});
    input.InjectPointerDown(6, {60, 60});
    Frame();
    EXPECT_EQ(Flags(), "U");
    Frame();
    EXPECT_EQ(Flags(), "DH");
    EXPECT_EQ(input.pointerPosition(), glm::vec2(60, 60));
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    // From here a second finger is ignored from its landing to its release, so the moves and the
    // lift of finger 2 below leave finger 1 still and held.
    input.SetMultiTouchEnabled(false);
    input.InjectPointerDown(1, {10, 10});
    input.InjectPointerDown(2, {90, 90});
    Frame();
    EXPECT_EQ(Phases(), "1:began");
    input.InjectPointerMove(2, {80, 80});
    input.InjectPointerUp(2, {80, 80});
    Frame();
    EXPECT_EQ(Phases(), "1:still");
    EXPECT_EQ(Flags(), "H");

    // Turned off while two fingers are down, the extra one is cancelled; its release is swallowed.
    input.SetMultiTouchEnabled(true);
    input.InjectPointerDown(3, {50, 50});
    Frame();
    EXPECT_EQ(Phases(), "1:still 3:began");
    // Takes effect on the next step, where finger 3 shows as cancelled and the first finger stays
    // down.
    input.SetMultiTouchEnabled(false);
    Frame();
    EXPECT_EQ(Phases(), "1:still 3:canceled");
    // The real lift arrives after the cancel and must not end the touch a second time or release
    // the button.
    input.InjectPointerUp(3, {50, 50});
    Frame();
    EXPECT_EQ(Phases(), "1:still");
    EXPECT_EQ(Flags(), "H");
}

// The simulated finger steps the world itself, so the checks follow its calls without a Frame
// between them.
TEST_F(InputTest, SimulatedTouchSpendsOneFramePerStep) {
    SimulatedTouch finger(world, 7);
    int64_t start = world.time().frameCount;
    finger.Press({0, 0});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    finger.DragTo({100, 0}, 4);
    EXPECT_EQ(input.FindTouch(7)->position, glm::vec2(100, 0));
    // 100 units over four steps move 25 in each, and this is the last of them.
    EXPECT_EQ(input.FindTouch(7)->deltaPosition, glm::vec2(25, 0));
    finger.Release();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // One frame for the press, four for the drag and one for the release.
    EXPECT_EQ(world.time().frameCount - start, 6);
    EXPECT_FALSE(finger.pressed());
}

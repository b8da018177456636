/*
 * Checks how the room camera travels between the shop's viewpoints and the overview, and when
 * drag-look is on. The lens changes in the same call, while the move and the turn play out over
 * time, so the tests step the clock to points before and after those 0.3 s and 0.4 s durations. A
 * table holds the expected result for each category's viewpoint, and the later tests cover
 * sequences in which one call affects the state left by another.
 */
#include <gtest/gtest.h>

#include <string>

#include "room/CameraRotation.h"
#include "tests/game/room/RoomFixture.h"

namespace {

using RoomCamera = RoomFixture;

// The viewpoint calls go through a plain function: gcc's vptr check misreads the fixture after a
// call through a member-function pointer kept in a table.
template <void (SettingRoom::*F)()>
void View(SettingRoom& room) {
    (room.*F)();
}

// One viewpoint call and the state it should lead to. clearsMove tells whether the call itself
// switches isMove off; where it is false, the call leaves the flag as it found it.
struct ViewCase {
    const char* name;
    void (*view)(SettingRoom&);
    float fieldOfView;
    glm::vec3 position;
    glm::vec3 euler;
    bool clearsMove;
};

const ViewCase kViews[] = {
    {"BuySkins",
     &View<&SettingRoom::BuySkins>,
     70.0f,
     {2.44f, 1.75f, 2.57f},
     {15.103f, 228.134f, 0.0f},
     true},
    {"BuyBed", &View<&SettingRoom::BuyBed>, 70.0f, {3.25f, 2.59f, 1.03f}, {20.316f, 231.183f, -0.115f}, true},
    {"BuyTable", &View<&SettingRoom::BuyTable>, 70.0f, {0.5f, 1.75f, 1.22f}, {14.324f, 176.315f, 0.0f}, true},
    {"BuyAccesoris",
     &View<&SettingRoom::BuyAccesoris>,
     70.0f,
     {2.58f, 1.73f, -2.17f},
     {14.324f, 231.107f, 0.0f},
     true},
    {"BuyPoster",
     &View<&SettingRoom::BuyPoster>,
     75.0f,
     {-1.7f, 1.71f, -1.2f},
     {-3.293f, 262.014f, -0.441f},
     false},
    {"BuyCabinet",
     &View<&SettingRoom::BuyCabinet>,
     70.0f,
     {-1.19f, 1.12f, 0.85f},
     {15.245f, 229.898f, 0.0f},
     true},
    {"BuyCarpet",
     &View<&SettingRoom::BuyCarpet>,
     70.0f,
     {0.325f, 2.295f, 4.677f},
     {29.204f, 185.305f, 0.0f},
     true},
    {"BuyLamp",
     &View<&SettingRoom::BuyLamp>,
     70.0f,
     {0.23f, 1.75f, 3.65f},
     {-21.691f, 176.733f, 1.267f},
     true},
    {"BuyWallpaper",
     &View<&SettingRoom::BuyWallpaper>,
     75.8f,
     {1.95f, 3.16f, 6.93f},
     {20.316f, 198.549f, -0.115f},
     false},
    {"BuyFloor",
     &View<&SettingRoom::BuyFloor>,
     75.8f,
     {1.95f, 3.16f, 6.93f},
     {20.316f, 198.549f, -0.115f},
     false},
    {"BuyCeilling",
     &View<&SettingRoom::BuyCeilling>,
     75.8f,
     {1.95f, 3.16f, 6.93f},
     {-9.346f, 198.607f, -0.109f},
     false},
};

}  // namespace

TEST_F(RoomCamera, EachCategoryViewpointSetsItsLensAtOnceAndFliesThere) {
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        // Set again for each case, because a viewpoint that clears the flag can only be told from
        // one that leaves it alone if it starts out true.
        room->camScript->isMove = true;
        c.view(*room);
        EXPECT_FLOAT_EQ(FieldOfView(), c.fieldOfView);
        EXPECT_EQ(room->camScript->isMove, !c.clearsMove);
        Seconds(0.2);
        // Under way: the move (0.3 s) and the turn (0.4 s) are not there yet.
        EXPECT_GT(glm::distance(CameraPlace().localPosition(), c.position), 1e-3f);
        Seconds(0.3);
        ExpectNear(CameraPlace().localPosition(), c.position);
        ExpectTurnedTo(CameraPlace().localRotation(), c.euler);
        // Going home between cases keeps the mid-flight check meaningful: the wallpaper, floor and
        // ceiling viewpoints share one position, so without the trip back the camera would already
        // be there when the next case begins.
        room->ViewHome();
        Seconds(0.5);
    }
}

TEST_F(RoomCamera, TheOverviewTurnsDragLookBackOnOnlyOnceItHasArrived) {
    room->BuyBed();
    Seconds(0.5);
    ASSERT_FALSE(room->camScript->isMove);
    room->ViewHome();
    EXPECT_FLOAT_EQ(FieldOfView(), 75.8f);
    // At 0.3 s the move has had its full time but the turn has not, so this separates waiting for
    // the turn from waiting for the move.
    Seconds(0.3);
    EXPECT_FALSE(room->camScript->isMove) << "the turn takes 0.4 s";
    Seconds(0.2);
    EXPECT_TRUE(room->camScript->isMove);
    ExpectNear(CameraPlace().localPosition(), {3.1f, 4.3f, 3.0f});
    ExpectTurnedTo(CameraPlace().localRotation(), {20.316f, 216.625f, -0.115f});
}

// BuyPoster does not touch isMove, so the value left by BuyBed has to survive it. The poster is
// chosen before the bed flight has advanced, and the camera must still end at the poster.
TEST_F(RoomCamera, ThePosterAfterTheBedLeavesDragLookOff) {
    room->CanMove();
    room->BuyBed();
    room->BuyPoster();
    Seconds(0.6);
    EXPECT_FALSE(room->camScript->isMove);
    ExpectNear(CameraPlace().localPosition(), {-1.7f, 1.71f, -1.2f});
}

TEST_F(RoomCamera, AViewpointChosenMidFlightReplacesTheOneUnderWay) {
    room->BuyFloor();
    Seconds(0.5);
    room->ViewHome();
    // 0.1 s is well inside the 0.4 s turn, so the overview is still on its way when the bed is
    // chosen. The full second that follows gives a leftover completion ample time to show itself.
    Seconds(0.1);
    room->BuyBed();
    Seconds(1.0);
    // The overview's turn never completes, so it cannot turn drag-look on at the bed.
    EXPECT_FALSE(room->camScript->isMove);
    ExpectNear(CameraPlace().localPosition(), {3.25f, 2.59f, 1.03f});
    ExpectTurnedTo(CameraPlace().localRotation(), {20.316f, 231.183f, -0.115f});
}

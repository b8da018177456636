/*
 * Drives SdlApp through a real offscreen window and checks what reaches the engine's input, clock
 * and UI. A test pushes SDL events, runs Frame to have them taken in, then reads the world; a
 * pushed event shows no effect before that frame. The fixture opens a fresh window and world for
 * each test, and the tests count on its 540x960 size. FitPortrait is checked on its own, without a
 * window.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/SdlApp.h"
#include "tests/platform/OffscreenApp.h"

using namespace engine;

namespace {

// Events pushed into SDL's queue as the desktop would send them, read back from the engine's side.
class SdlEventsTest : public ::testing::Test {
  protected:
    // GTEST_SKIP returns from here and the test body is not run, but TearDown still is, hence its
    // check for a null app_.
    void SetUp() override {
        std::string error;
        app_ = OpenOffscreenApp(error);
        if (!app_) GTEST_SKIP() << "the offscreen video driver is not available here: " << error;
        world_ = std::make_unique<World>();
        app_->Attach(*world_);
    }
    // Detaching here lets the app go of the world while it is still alive: world_ is declared
    // after app_ and so is destroyed first.
    void TearDown() override {
        if (app_) app_->Detach();
    }

    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure. The ASSERT leaves only this helper, so the calling test goes on after a
    // failure.
    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(app_->window());
        e.window.event = Uint8(what);
        Push(e);
    }
    // Takes window coordinates, with y counted down from the top, for both press and release.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(app_->window());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Sends the press alone, with no key-up after it, and fills in the keycode but not the
    // scancode.
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(app_->window());
        e.key.keysym.sym = key;
        Push(e);
    }
    // A fixed step of a sixtieth of a second, so the tests can say exactly how far game time
    // should move.
    void Frame() { app_->Frame(*world_, 1.0 / 60.0); }
    Input& input() { return world_->Get<Input>(); }

    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<World> world_;
};

}  // namespace

// At 1920x1080 a 9:16 picture is 1080 * 9 / 16 = 607.5, rounded to 608, wide, leaving (1920 - 608)
// / 2 = 656 at the left. At 540x1400 the height is held to 540 * 21 / 9 = 1260, leaving 70 above
// and below.
TEST(SdlAppFit, FillsEveryPortraitShapeAndCentresTheGameInALandscapeOne) {
    struct Case {
        int width, height;
        GlViewport expected;
    };
    for (const Case& c : {
             Case{540, 960, {0, 0, 540, 960}},
             Case{1080, 2400, {0, 0, 1080, 2400}},   // a tall phone, 20:9
             Case{1080, 2520, {0, 0, 1080, 2520}},   // 21:9, the tallest laid out for
             Case{1536, 2048, {0, 0, 1536, 2048}},   // a tablet, 3:4
             Case{540, 1400, {0, 70, 540, 1260}},    // taller than 9:21: held at 9:21, centred
             Case{1920, 1080, {656, 0, 608, 1080}},  // a landscape monitor: the 9:16 game centred
             Case{1000, 960, {230, 0, 540, 960}},
             Case{1, 1, {0, 0, 1, 1}},  // never narrower than a pixel
             Case{0, 0, {0, 0, 0, 0}},
         }) {
        GlViewport v = SdlApp::FitPortrait(c.width, c.height);
        EXPECT_EQ(v, c.expected) << c.width << "x" << c.height;
    }
}

TEST_F(SdlEventsTest, MouseBecomesThePointerInGamePixelsWithYUp) {
    // No frame has run yet: attaching the world is enough to give the input its screen size.
    EXPECT_EQ(input().screen().width, 540);
    EXPECT_EQ(input().screen().height, 960);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);  // window y counts down from the top
    Frame();
    EXPECT_TRUE(input().pointerDownThisFrame());
    // The game counts y up from the bottom: 960 - 60 = 900.
    EXPECT_EQ(input().pointerPosition(), glm::vec2(100, 900));
    Mouse(SDL_MOUSEBUTTONUP, 120, 80);
    Frame();
    EXPECT_TRUE(input().pointerUpThisFrame());
    EXPECT_EQ(input().pointerPosition(), glm::vec2(120, 880));
}

TEST_F(SdlEventsTest, ALandscapeWindowMapsPointerIntoTheCentredPicture) {
    SDL_SetWindowSize(app_->window(), 1000, 960);
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    Frame();
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(app_->window(), &w, &h);
    // The drawable's real width decides, since a driver may ignore the resize request and the
    // numbers below hold only for 1000x960.
    if (w != 1000) GTEST_SKIP() << "this video driver does not resize its windows";
    EXPECT_EQ(app_->viewport(), (GlViewport{230, 0, 540, 960}));
    EXPECT_EQ(input().screen().width, 540);
    // The picture starts 230 pixels in, so x 240 becomes 10, and y 940 from the top becomes 20
    // from the bottom.
    Mouse(SDL_MOUSEBUTTONDOWN, 230 + 10, 960 - 20);
    Frame();
    EXPECT_EQ(input().pointerPosition(), glm::vec2(10, 20));
}

TEST_F(SdlEventsTest, FocusAndMinimisePauseTheApplication) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(world_->applicationPaused());
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(world_->applicationPaused());
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_TRUE(world_->applicationPaused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_FALSE(world_->applicationPaused());
}

// No button-up is ever pushed, so the release can come only from the loss of focus.
TEST_F(SdlEventsTest, LosingFocusReleasesAHeldPointer) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    ASSERT_TRUE(input().pointerHeld());
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    // The game reads no input while it is away; the release is the first thing it sees on return.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_FALSE(input().pointerHeld());
}

TEST_F(SdlEventsTest, APointerPassingOverAWindowAwayIsNotKeptForItsReturn) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    Frame();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    // The press made while away must leave neither a held pointer nor a late press behind.
    EXPECT_FALSE(input().pointerHeld());
    EXPECT_FALSE(input().pointerDownThisFrame());
    // Back in focus, a press counts at once.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
    Frame();
    EXPECT_TRUE(input().pointerDownThisFrame());
}

TEST_F(SdlEventsTest, NoGameTimePassesWhileTheWindowIsAway) {
    struct Case {
        SDL_WindowEventID away, back;
    };
    for (const Case& c : {Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                          Case{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                          Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}}) {
        // The first frame runs even in a window that is away, so one is spent here before the
        // times are noted. The world is shared by all the cases, which is why the times are read
        // afresh in each.
        Frame();
        const double gameTime = world_->time().time;
        const double realTime = world_->time().unscaledTime;
        Window(c.away);
        // Two seconds' worth of frames; the comparisons after it are exact because not even one
        // step may be added.
        for (int i = 0; i < 120; ++i)
            Frame();
        EXPECT_EQ(world_->time().time, gameTime) << int(c.away);
        EXPECT_EQ(world_->time().unscaledTime, realTime) << int(c.away);
        Window(c.back);
        Frame();
        EXPECT_FALSE(world_->applicationPaused()) << int(c.back);
        // Coming back adds a single step of 1/60 to the time noted before the window went away.
        EXPECT_NEAR(world_->time().time, gameTime + 1.0 / 60.0, 1e-9) << "one frame, not the time away";
    }
}

TEST_F(SdlEventsTest, AWindowOpeningOutOfFocusStillRunsItsFirstFrame) {
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_GT(world_->time().time, 0.0) << "the first picture is the game's start, not the bare scene";
    EXPECT_TRUE(world_->applicationPaused()) << "and the pause comes right after it";
    const double gameTime = world_->time().time;
    // From the second frame on the pause holds and the clock stands still.
    Frame();
    EXPECT_EQ(world_->time().time, gameTime);
}

TEST_F(SdlEventsTest, TheDesktopKeysReachTheEngineOneFrameEach) {
    struct Case {
        SDL_Keycode sdl;
        // Inside the fixture plain Key means its helper method, so the engine's type has to be
        // written in full.
        engine::Key key;
    };
    for (const Case& c :
         {Case{SDLK_LEFT, engine::Key::Left}, Case{SDLK_RIGHT, engine::Key::Right},
          Case{SDLK_SPACE, engine::Key::Space}, Case{SDLK_r, engine::Key::R}, Case{SDLK_i, engine::Key::I}}) {
        Key(c.sdl);
        Frame();
        EXPECT_TRUE(input().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
        EXPECT_FALSE(input().backPressedThisFrame()) << SDL_GetKeyName(c.sdl);
        // Nothing is pushed before this frame, yet the key-down must be over: it lasts one frame
        // even without a key-up.
        Frame();
        EXPECT_FALSE(input().GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    }
}

TEST_F(SdlEventsTest, EscapeIsTheBackKeyAndQuitEndsTheLoop) {
    Key(SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(input().backPressedThisFrame());
    Frame();
    EXPECT_FALSE(input().backPressedThisFrame());
    // Escape only reports a back press; ending the loop takes SDL_QUIT, and even that just sets a
    // flag for the caller to read after Frame.
    EXPECT_FALSE(app_->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Frame();
    EXPECT_TRUE(app_->quitRequested());
}

TEST_F(SdlEventsTest, AClickInTheWindowPressesTheButtonUnderIt) {
    world_->Get<EventSystem>();
    Object& canvas = world_->CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Canvas units are twice the window's pixels here: this button covers window x 50..150, and
    // window y 860..910 counted from the top.
    Object& o = world_->CreateObject("Button", &canvas);
    // The button's centre is 200 units from the canvas's left and bottom edges, which is 100
    // pixels each way, or window point (100, 860).
    o.AddComponent<RectTransform>().Place({0, 0}, {200, 200}, {200, 100});
    o.AddComponent<Image>();
    int clicks = 0;
    // The listener holds a reference to the local count, so no click may be delivered once the
    // test body has ended.
    o.AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });
    Frame();

    // Press and release land on the same point and get a frame each; together they must count as
    // one click.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 860);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 100, 860);
    Frame();
    EXPECT_EQ(clicks, 1);

    // The same spot measured from the bottom instead misses it.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    EXPECT_EQ(clicks, 1);
}

/*
 * Tests the paging carousel on a small hand-built canvas, first its layout and snapping, then
 * whole finger drags. The fixture builds view, strip, pages and dots, then runs one frame, after
 * which page positions can be read. Tests move the strip through LerpToPage, SetPage or a
 * simulated finger, and Settle runs the frames a snap needs to finish. A rest position is the
 * negative of the page's own position, so a higher page means a smaller strip x.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/input/SimulatedTouch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "room/ScrollSnapping.h"
#include "tests/game/GameFixture.h"

namespace {

// A carousel of its own, without arrows, title or game around it: a 301-unit view over four pages,
// in the middle of a 1080 × 1920 canvas (one canvas unit to the pixel).
class Carousel : public GameFixture {
  protected:
    static constexpr int kPages = 4;
    static constexpr float kWidth = 301.0f;
    static constexpr int kPageWidth = 451;  // floor(301 × 1.5)
    static constexpr glm::vec2 kCentre{540.0f, 960.0f};

    Carousel() {
        world->Get<engine::EventSystem>();
        engine::Object& canvas = world->CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::Object& view = Rect("View", &canvas, {kWidth, 200.0f});
        view.AddComponent<engine::Image>();
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.vertical = false;
        scroll.inertia = false;
        engine::Object& pages = Rect("Pages", &view, {kWidth, 200.0f});
        for (int i = 0; i < kPages; ++i) {
            engine::Object& page = Rect("Page" + std::to_string(i), &pages, {kPageWidth, 200.0f});
            // A height other than zero lets the layout test show that only x is rewritten when the
            // pages are placed.
            page.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 7.0f});
        }
        scroll.SetContent(pages.GetComponent<engine::RectTransform>());
        snap = &view.AddComponent<ScrollSnapping>();
        for (int i = 0; i < kPages; ++i) {
            auto& dot =
                Rect("Dot" + std::to_string(i), &canvas, {10.0f, 10.0f}).AddComponent<engine::Image>();
            // The dots are placed at the canvas centre, the very point where Drag presses, so they
            // must not take the touch meant for the view.
            dot.SetRaycastTarget(false);
            snap->pageImg.emplace_back(&dot);
        }
        engine::Sprite off;
        off.name = "Off";
        engine::Sprite on;
        on.name = "On";
        snap->pageSpr = {off, on};
        container = pages.GetComponent<engine::RectTransform>();
        // The component's references are all filled in before this first frame; pagePos and the
        // starting position are ready for the tests once it has run.
        Frames(1);
    }

    engine::Object& Rect(const std::string& name, engine::Object* parent, glm::vec2 size) {
        engine::Object& object = world->CreateObject(name, parent);
        object.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
        return object;
    }

    float X() const { return container->anchoredPosition().x; }
    float RestX(int page) const { return snap->pagePos[size_t(page)].x; }
    // 90 frames of 1/60 s are 1.5 s, long enough for an eased snap to reach its exact end.
    void Settle() { Frames(90); }

    // A finger on the carousel, moved sideways by `dx` pixels (and back by `back`), then lifted.
    void Drag(float dx, float back = 0.0f) {
        engine::SimulatedTouch finger(*world);
        finger.Press(kCentre);
        finger.DragTo(kCentre + glm::vec2(dx, 0.0f), 8);
        if (back != 0.0f) finger.DragTo(kCentre + glm::vec2(dx + back, 0.0f), 8);
        finger.Release();
    }

    ScrollSnapping* snap = nullptr;
    engine::RectTransform* container = nullptr;
};

}  // namespace

TEST_F(Carousel, PagesAreOneAndAHalfViewsWideAndStartOnTheFirst) {
    ASSERT_EQ(snap->pageCount, kPages);
    EXPECT_FLOAT_EQ(container->sizeDelta().x, float(kPages * kPageWidth));
    // The strip is 4 × 451 = 1804 wide, so its left edge is at -902. Adding half a page in whole
    // units, 225, puts the first page at -677, and each later page is 451 further on.
    const float expectedX[kPages] = {-677.0f, -226.0f, 225.0f, 676.0f};
    for (int i = 0; i < kPages; ++i) {
        SCOPED_TRACE(i);
        auto* page = container->object().child(size_t(i))->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(page->anchoredPosition().x, expectedX[i]);
        EXPECT_FLOAT_EQ(page->anchoredPosition().y, 7.0f) << "each page keeps its own height";
        // pagePos holds the strip offset that brings a page to the centre, hence both signs are
        // flipped. Its y is not what the strip rests at; that is kRestY.
        EXPECT_EQ(snap->pagePos[size_t(i)], glm::vec2(-expectedX[i], -7.0f));
    }
    EXPECT_EQ(snap->currentPage, 0);
    EXPECT_EQ(container->anchoredPosition(), glm::vec2(677.0f, ScrollSnapping::kRestY));
}

TEST_F(Carousel, ASnapEasesInAndEndsExactlyOnThePage) {
    snap->LerpToPage(2);
    // The current page changes as soon as the snap is requested, before the strip has moved.
    EXPECT_EQ(snap->currentPage, 2);
    Frames(1);
    // One frame of 1/60 s covers a sixth of the way.
    EXPECT_NEAR(X(), 677.0f + (RestX(2) - 677.0f) / 6.0f, 0.01f);
    EXPECT_TRUE(snap->isLerp);
    Settle();
    EXPECT_FALSE(snap->isLerp);
    // Compared for equality, not nearness: an ease that covers a fraction of the rest each frame
    // would only approach the page, so the end has to be set outright.
    EXPECT_EQ(container->anchoredPosition(), glm::vec2(RestX(2), ScrollSnapping::kRestY));
}

TEST_F(Carousel, PagesOutsideTheRangeClampToTheEnds) {
    snap->LerpToPage(9);
    EXPECT_EQ(snap->currentPage, kPages - 1);
    // SetPage places the strip in the call itself, which is why no frame is run before its
    // position is checked.
    snap->SetPage(-4);
    EXPECT_EQ(snap->currentPage, 0);
    EXPECT_FLOAT_EQ(X(), RestX(0));
}

TEST_F(Carousel, AHeldPointerHoldsThePendingSnapUntilItLifts) {
    auto& input = world->Get<engine::Input>();
    // The point (20, 20) is far outside the centred view, so a pointer held anywhere on the screen
    // delays the snap, not only one on the carousel.
    input.InjectPointerDown(3, {20.0f, 20.0f});
    Frames(1);
    snap->LerpToPage(1);
    Frames(30);
    EXPECT_FLOAT_EQ(X(), RestX(0));
    input.InjectPointerUp(3, {20.0f, 20.0f});
    Settle();
    EXPECT_FLOAT_EQ(X(), RestX(1));
}

TEST_F(Carousel, TheNearestPageWinsAndAnEvenSplitGoesToTheLowerPage) {
    // Page 2 rests at -225, so the strip is at -175, still much closer to it than to page 1 at
    // 226.
    container->SetAnchoredPosition({RestX(2) + 50.0f, ScrollSnapping::kRestY});
    EXPECT_EQ(snap->GetNearestPage(), 2);
    // The midpoint of 226 and -225 is 0.5, exactly 225.5 from both pages.
    container->SetAnchoredPosition({(RestX(1) + RestX(2)) * 0.5f, ScrollSnapping::kRestY});
    EXPECT_EQ(snap->GetNearestPage(), 1);
}

// A drag of `dx` pixels, then `back` pixels, starting on page `from` and expected to end on page
// `to`. Negative is leftward, towards higher pages: -850 is about 1.9 pages of 451, so from page 0
// it ends on page 2, while -120 is under half a page and still turns one.
struct DragCase {
    const char* name;
    int from;
    float dx;
    float back;
    int to;
};

class CarouselDrag : public Carousel, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CarouselDrag, ADragComesToRestOnThePageAPlayerWouldExpect) {
    const DragCase& c = GetParam();
    snap->SetPage(c.from);
    // Drops any pending snap, so the result comes from the drag alone.
    snap->isLerp = false;
    Frames(1);
    Drag(c.dx, c.back);
    Settle();
    EXPECT_EQ(snap->currentPage, c.to);
    EXPECT_FLOAT_EQ(X(), RestX(c.to));
    EXPECT_FALSE(snap->isLerp);
}

// A page is 451 pixels here: a short flick turns one page, a long drag stops where it went, and a
// drag brought back to where it began stays.
INSTANTIATE_TEST_SUITE_P(Room, CarouselDrag,
                         ::testing::Values(DragCase{"ShortLeftIsTheNextPage", 1, -120.0f, 0.0f, 2},
                                           DragCase{"ShortRightIsThePreviousPage", 1, 120.0f, 0.0f, 0},
                                           DragCase{"PastHalfAPageIsOnePageNotTwo", 0, -300.0f, 0.0f, 1},
                                           DragCase{"AlmostTwoPagesIsTwo", 0, -850.0f, 0.0f, 2},
                                           DragCase{"BackToTheStartStays", 2, -150.0f, 150.0f, 2},
                                           DragCase{"PastTheLastPageStaysOnIt", 3, -200.0f, 0.0f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Carousel, TheDotOfThePageOnShowLightsUp) {
    // No frame runs after this, so the strip is still at page 0 and the lit dot has to follow the
    // page being headed for.
    snap->LerpToPage(2);
    snap->CheckPage();
    for (int i = 0; i < kPages; ++i)
        EXPECT_EQ(snap->pageImg[size_t(i)]->sprite()->name, i == 2 ? "On" : "Off") << i;
}

TEST_F(Carousel, WithoutArrowsItNeitherSoundsNorTurnsToTheRoom) {
    // One step forward and one back leave the carousel on page 0, so the drag that follows is what
    // brings it to page 1.
    snap->NextChoice();
    snap->PrevChoice();
    Drag(-120.0f);
    Settle();
    // Reaching for the room or the sound would have brought the managers into this bare scene.
    EXPECT_EQ(world->FindFirst<GameManager>(), nullptr);
    EXPECT_EQ(world->FindFirst<AudioManager>(), nullptr);
    EXPECT_EQ(snap->currentPage, 1);
}

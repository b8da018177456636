/*
 * Checks how a horizontal pager lays out its pages and on which page it comes to rest. Build puts
 * together a window, a strip and its pages; the tests then place the strip by hand and call the
 * drag handlers directly instead of sending touches. Positions are those of the strip, so they run
 * opposite to the pages: going on to a later page makes x smaller. The helpers read the pager that
 * Build creates, so Build has to come first in a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/game/GameFixture.h"
#include "ui/ScrollSnappingStage.h"

namespace {

// A pager window `width` wide over `pages` pages, started.
class StagePager : public GameFixture {
  protected:
    void Build(float width, int pages) {
        engine::Object& window = world->CreateObject("Pager");
        auto& rect = window.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({width, 600.0f});
        engine::Object& strip = world->CreateObject("Pages", &window);
        auto& content = strip.AddComponent<engine::RectTransform>();
        content.SetSizeDelta({width, 600.0f});
        for (int i = 0; i < pages; ++i)
            world->CreateObject("Page" + std::to_string(i), &strip)
                .AddComponent<engine::RectTransform>()
                .SetSizeDelta({width, 600.0f});
        auto& scroll = window.AddComponent<engine::ScrollRect>();
        scroll.vertical = false;
        scroll.SetContent(&content);
        // The snapping component goes on last, when the scroll rect has its content and the strip
        // has its pages, so both are there when it starts.
        pager = &window.AddComponent<ScrollSnappingStage>();
        // One frame lets the component start; the tests read pagePos right after Build.
        Frames(1);
    }

    float X() const { return pager->container->anchoredPosition().x; }
    void MoveTo(float x) { pager->container->SetAnchoredPosition({x, 0.0f}); }

    // A drag from the resting place of `from` that ends `fraction` of the way to the page at `toward`.
    void Drag(int from, int toward, float fraction) {
        pager->SetPage(from);
        engine::PointerEvent event;
        // The pager sees the strip at the start, halfway and at the end of the drag. From page 1
        // towards page 2 by 0.4, in a window 400 wide, that is 300, 180 and 60. The event stays as
        // it was built, so the movement reaches the pager only through the strip's position.
        pager->OnBeginDrag(event);
        pager->OnDrag(event);
        float start = pager->pagePos[size_t(from)].x;
        float end = pager->pagePos[size_t(toward)].x;
        MoveTo(start + (end - start) * fraction * 0.5f);
        pager->OnDrag(event);
        MoveTo(start + (end - start) * fraction);
        pager->OnDrag(event);
        pager->OnEndDrag(event);
    }

    void Settle() {
        // The limit of 300 frames turns a glide that never ends into a failed check instead of a
        // hang.
        for (int i = 0; i < 300 && pager->isLerp; ++i)
            Frames(1);
    }

    ScrollSnappingStage* pager = nullptr;
};

}  // namespace

TEST_F(StagePager, FourPanelsInAWindowFourHundredWide) {
    Build(400.0f, 4);
    ASSERT_EQ(pager->pageCount, 4);
    // Pages stand floor(400 × 1.5) = 600 apart, so four of them take 2400. Page i is centred at
    // 2400 / 2 - 600 / 2 - 600 × i, which gives 900, 300, -300 and -900.
    EXPECT_FLOAT_EQ(pager->container->sizeDelta().x, 2400.0f);
    const float centred[] = {900.0f, 300.0f, -300.0f, -900.0f};
    ASSERT_EQ(pager->pagePos.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(pager->pagePos[i].x, centred[i]) << i;
        auto* page = pager->container->object().child(i)->GetComponent<engine::RectTransform>();
        // A page sits at the negative of the strip's offset for it, so the two cancel out when
        // that page is in the middle.
        EXPECT_FLOAT_EQ(page->anchoredPosition().x, -centred[i]) << i;
    }
    EXPECT_FLOAT_EQ(X(), 900.0f) << "the first page shows first";
    EXPECT_EQ(pager->currentPage, 0);
}

TEST_F(StagePager, AnOddWindowStillLaysPagesOnWholeUnits) {
    Build(333.0f, 3);
    // floor(333 × 1.5) = 499; 3 × 499 = 1497; halves in whole units.
    const float centred[] = {499.0f, 0.0f, -499.0f};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(pager->pagePos[i].x, centred[i]) << i;
}

TEST_F(StagePager, NearestPageWithTiesToTheLowerPage) {
    Build(400.0f, 4);
    struct Case {
        float x;
        int page;
    };
    // 600 is 300 away from both 900 and 300 and goes to page 0; 0 lies midway between 300 and -300
    // and goes to page 1. Positions beyond the ends stay on the first or last page.
    const Case cases[] = {{900, 0}, {1500, 0}, {601, 0},  {600, 0},  {599, 1},
                          {0, 1},   {-1, 2},   {-900, 3}, {-5000, 3}};
    for (const Case& c : cases) {
        MoveTo(c.x);
        EXPECT_EQ(pager->GetNearestPage(), c.page) << c.x;
    }
}

TEST_F(StagePager, ReleasesRestOnThePageDraggedTo) {
    Build(400.0f, 4);
    struct Case {
        int from, toward;
        float fraction;
        int rest;
    };
    const Case cases[] = {
        {1, 2, 0.4f, 2},  // not past the middle: one page on in the drag's direction
        {1, 2, 0.7f, 2},  // past the middle: the page now nearest, not one beyond it
        {2, 1, 0.3f, 1}, {1, 0, 0.8f, 0}, {0, 0, -0.3f, 0},  // dragged back from the first page
        {3, 3, 0.3f, 3},                                     // on past the last page
        {1, 2, 0.0f, 1},                                     // brought back to where it began
    };
    for (const Case& c : cases) {
        // With equal pages Drag would not move the strip at all, its start and end being the same.
        // These cases overshoot by a fixed 120 instead, to 1020 or -1020, and their fraction only
        // appears in the failure text.
        if (c.from == c.toward) {
            // Beyond the ends there is no page to aim at: drag a little past the end itself.
            pager->SetPage(c.from);
            engine::PointerEvent event;
            pager->OnBeginDrag(event);
            pager->OnDrag(event);
            MoveTo(pager->pagePos[size_t(c.from)].x + (c.from == 0 ? 1.0f : -1.0f) * 120.0f);
            pager->OnDrag(event);
            pager->OnEndDrag(event);
        } else {
            Drag(c.from, c.toward, c.fraction);
        }
        EXPECT_EQ(pager->currentPage, c.rest) << c.from << " towards " << c.toward << " by " << c.fraction;
        // The page is decided on release while the strip still has to glide there, so its position
        // is compared only after Settle.
        Settle();
        EXPECT_FALSE(pager->isLerp);
        EXPECT_FLOAT_EQ(X(), pager->pagePos[size_t(c.rest)].x) << c.from << " towards " << c.toward;
    }
}

TEST_F(StagePager, TheSnapWaitsForTheFingerAndThenGlides) {
    Build(400.0f, 4);
    pager->LerpToPage(2);
    Frames(1);
    float first = X();
    EXPECT_LT(first, 900.0f);
    EXPECT_GT(first, -300.0f) << "a glide, not a jump";
    Settle();
    EXPECT_FLOAT_EQ(X(), -300.0f);
    // Two steps on from page 2 would ask for page 4. PrevChoice must then give 2, which shows that
    // the index itself was held at 3; one that had run on to 4 would come back to 3.
    pager->NextChoice();
    pager->NextChoice();
    EXPECT_EQ(pager->currentPage, 3) << "clamped at the last page";
    pager->PrevChoice();
    EXPECT_EQ(pager->currentPage, 2);
}

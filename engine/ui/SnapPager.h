#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace engine {

class RectTransform;
class ScrollRect;

// Turns the horizontal scroll view on its object into pages that always come to rest centred on one
// whole page. The scroll view moves the content while the finger drags; once it lifts, the content
// glides to the page chosen. Each page is one and a half views wide, so a neighbour never peeks in.
// A release that has not yet brought another page nearest turns one page the drag's way; one that
// has rests there, so a long drag never skips the page it reached.
class SnapPager : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // What a drag is measured by when the finger lifts.
    enum class DragMeasure {
        // The finger's way from press to release: the scroll view only takes the content along once
        // the finger is past the drag threshold, so the content cannot tell a drag brought back to
        // where it began from a short one the other way.
        Finger,
        // The content's way since the drag took hold: only what the scroll view really moved counts.
        Content,
    };

    // Where two pagers part ways; everything else they share.
    struct Rules {
        // A height the content always rests at, each page keeping its own; without one, every page is
        // laid on the content's middle line and the content rests on it.
        std::optional<float> restY;
        // Closer than this (squared) to its page, a glide ends exactly on it; a drag shorter than this
        // (squared) turns no page.
        float snapDistanceSquared = 0.0f;
        DragMeasure measure = DragMeasure::Finger;
    };

    static constexpr int32_t START_PAGE = 0;
    static constexpr float DECELERATE_RATE = 10.0f;

    // Taken from its own object when it first starts.
    Ref<ScrollRect> scrollRect;
    Ref<RectTransform> scrollRectInRect;
    Ref<RectTransform> container;
    int32_t pageCount = 0;
    int32_t currentPage = START_PAGE;
    bool isLerp = false;
    glm::vec2 lerpTo{0.0f};
    // The container position that centres each page.
    std::vector<glm::vec2> pagePos;
    // A drag in progress has moved at least once.
    bool drag = false;
    // Where the container was when the drag took hold.
    glm::vec2 startPos{0.0f};

    // Lays the pages out side by side and records where each one is centred.
    void SetPagePos();
    // Straight onto a page.
    void SetPage(int32_t index);
    // Glides to a page once the finger is off the screen.
    void LerpToPage(int32_t index);
    void NextChoice();
    void PrevChoice();
    // The page whose resting position is closest to the container; ties go to the lower page.
    int32_t GetNearestPage() const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  protected:
    explicit SnapPager(Rules rules);

    void Start() override;
    void Update() override;

    // After an arrow or a release has chosen the page to glide to.
    virtual void OnPageChosen() {}
    // The pages a release turns from the current one: -1, 0 or 1.
    int32_t ReleaseStep(const PointerEvent& event) const;

  private:
    int32_t Clamp(int32_t index) const;
    glm::vec2 ContainerPosition() const;
    glm::vec2 RestPosition(int32_t index) const;

    const Rules rules_;
    // The page the current drag began on.
    int32_t dragStartPage_ = START_PAGE;
};

}  // namespace engine

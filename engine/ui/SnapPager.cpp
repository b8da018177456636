/*
 * Lays the container's children out as pages and moves the container so that one of them is
 * centred. SetPagePos records a container position per page; SetPage jumps to one, while
 * LerpToPage only stores the target and raises isLerp for Update to act on. During a drag
 * currentPage follows the nearest page, and the release may add one more step before the glide
 * starts.
 */
#include "engine/ui/SnapPager.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

SnapPager::SnapPager(Rules rules) : rules_(rules) {}

// Order matters: pageCount feeds SetPagePos, which fills the pagePos that SetPage and LerpToPage
// read.
void SnapPager::Start() {
    scrollRect = GetComponent<ScrollRect>();
    scrollRectInRect = GetComponent<RectTransform>();
    container = scrollRect ? scrollRect->content() : nullptr;
    pageCount = container ? int32_t(container->object().childCount()) : 0;
    isLerp = false;
    SetPagePos();
    SetPage(START_PAGE);
    LerpToPage(START_PAGE);
}

int32_t SnapPager::Clamp(int32_t index) const {
    // A pager without pages has nothing to clamp to; it stays on page 0.
    return pageCount > 0 ? std::clamp(index, 0, pageCount - 1) : 0;
}

glm::vec2 SnapPager::ContainerPosition() const {
    return container ? container->anchoredPosition() : glm::vec2(0.0f);
}

// The index is not checked here; SetPage and LerpToPage compare it with pagePos.size() first.
glm::vec2 SnapPager::RestPosition(int32_t index) const {
    const glm::vec2 centred = pagePos[size_t(index)];
    return {centred.x, rules_.restY.value_or(centred.y)};
}

void SnapPager::SetPagePos() {
    pagePos.clear();
    if (!scrollRectInRect || !container) return;
    // Whole units, so every page rests on the same pixel grid.
    const int32_t pageWidth = int32_t(std::floor(scrollRectInRect->rect().width * 1.5f));
    const int32_t total = pageCount * pageWidth;
    const float height = container->sizeDelta().y;
    container->SetSizeDelta({float(total), height});
    container->SetAnchoredPosition({float(total / 2), rules_.restY.value_or(height * 0.5f)});
    for (int32_t i = 0; i < pageCount; ++i) {
        // With a view 200 wide and three pages, pageWidth is 300 and total 900, so the pages sit
        // at -300, 0 and 300. The container must move the opposite way to centre them, hence the
        // negated x stored in pagePos.
        const int32_t x = pageWidth / 2 - total / 2 + i * pageWidth;
        auto* page = container->object().child(size_t(i))->GetComponent<RectTransform>();
        const float y = rules_.restY && page ? page->anchoredPosition().y : 0.0f;
        if (page) page->SetAnchoredPosition({float(x), y});
        pagePos.push_back({float(-x), rules_.restY ? -y : 0.0f});
    }
}

void SnapPager::SetPage(int32_t index) {
    index = Clamp(index);
    if (container && size_t(index) < pagePos.size()) container->SetAnchoredPosition(RestPosition(index));
    currentPage = index;
}

void SnapPager::LerpToPage(int32_t index) {
    index = Clamp(index);
    if (size_t(index) < pagePos.size()) lerpTo = RestPosition(index);
    currentPage = index;
    isLerp = true;
}

void SnapPager::NextChoice() {
    LerpToPage(currentPage + 1);
    OnPageChosen();
}

void SnapPager::PrevChoice() {
    LerpToPage(currentPage - 1);
    OnPageChosen();
}

int32_t SnapPager::GetNearestPage() const {
    const glm::vec2 position = ContainerPosition();
    int32_t nearest = currentPage;
    float best = INFINITY;
    for (size_t i = 0; i < pagePos.size(); ++i) {
        const glm::vec2 d = pagePos[i] - position;
        const float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = int32_t(i);
        }
    }
    return nearest;
}

void SnapPager::Update() {
    if (!isLerp || !container) return;
    // The finger owns the pages while it is down.
    if (world().Get<Input>().pointerHeld()) return;
    // Capped at 1 so that a long frame lands on the target instead of overshooting: 0.02 s gives
    // 0.2, while 0.15 s would give 1.5.
    const float t = std::min(float(world().time().deltaTime) * DECELERATE_RATE, 1.0f);
    const glm::vec2 now = container->anchoredPosition();
    const glm::vec2 position = glm::mix(glm::vec2(now.x, rules_.restY.value_or(now.y)), lerpTo, t);
    container->SetAnchoredPosition(position);
    const glm::vec2 d = position - lerpTo;
    if (glm::dot(d, d) < rules_.snapDistanceSquared) {
        container->SetAnchoredPosition(lerpTo);
        isLerp = false;
        // Speed left in the scroll view from the drag would otherwise carry the content off the
        // page it has just reached.
        if (scrollRect) scrollRect->StopMovement();
    }
}

void SnapPager::OnBeginDrag(const PointerEvent&) {
    // Taking hold cancels a running glide. currentPage may already be that glide's target, and it
    // counts as the page this drag began on.
    drag = false;
    isLerp = false;
    dragStartPage_ = currentPage;
}

void SnapPager::OnDrag(const PointerEvent&) {
    if (!drag) {
        drag = true;
        startPos = ContainerPosition();
        return;
    }
    // Sets the target and currentPage on each further move, but Update holds the glide back while
    // the pointer is down.
    LerpToPage(GetNearestPage());
}

int32_t SnapPager::ReleaseStep(const PointerEvent& event) const {
    // Positive means a move to the left, towards the next page. Pressed at 300 and released at
    // 220, moved is 80; its square, 6400, passes a threshold of 2500 and the step is 1.
    const float moved = rules_.measure == DragMeasure::Finger
                            ? event.canvasPressPosition.x - event.canvasPosition.x
                            : startPos.x - ContainerPosition().x;
    // A drag that already took the content to another page rests there, and one brought back to where
    // it began stays put.
    if (!drag || currentPage != dragStartPage_ || moved * moved < rules_.snapDistanceSquared) return 0;
    return moved > 0.0f ? 1 : -1;
}

void SnapPager::OnEndDrag(const PointerEvent& event) {
    // Read before drag is cleared, since ReleaseStep returns 0 without it. A step past the first
    // or last page is clamped in LerpToPage.
    const int32_t step = ReleaseStep(event);
    drag = false;
    LerpToPage(currentPage + step);
    OnPageChosen();
}

}  // namespace engine

#include "ui/ScrollSnappingStage.h"

#include <algorithm>
#include <cmath>

#include "core/KOZ.h"
#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

void ScrollSnappingStage::Start() {
    scrollRect = GetComponent<engine::ScrollRect>();
    scrollRectInRect = GetComponent<engine::RectTransform>();
    container = scrollRect ? scrollRect->content() : nullptr;
    pageCount = container ? int32_t(container->object().childCount()) : 0;
    isLerp = false;
    SetPagePos();
    SetPage(START_PAGE);
    LerpToPage(START_PAGE);
}

int32_t ScrollSnappingStage::Clamp(int32_t index) const {
    return pageCount > 0 ? std::clamp(index, 0, pageCount - 1) : 0;
}

glm::vec2 ScrollSnappingStage::ContainerPosition() const {
    return container ? container->anchoredPosition() : glm::vec2(0.0f);
}

void ScrollSnappingStage::SetPagePos() {
    pagePos.clear();
    if (!scrollRectInRect || !container) return;
    // Whole units, so every page rests on the same pixel grid.
    const int32_t pageWidth = int32_t(std::floor(scrollRectInRect->rect().width * 1.5f));
    const int32_t total = pageCount * pageWidth;
    const float height = container->sizeDelta().y;
    container->SetSizeDelta({float(total), height});
    container->SetAnchoredPosition({float(total / 2), height * 0.5f});
    for (int32_t i = 0; i < pageCount; ++i) {
        const int32_t x = pageWidth / 2 - total / 2 + i * pageWidth;
        if (auto* page = container->object().child(size_t(i))->GetComponent<engine::RectTransform>())
            page->SetAnchoredPosition({float(x), 0.0f});
        pagePos.push_back({float(-x), 0.0f});
    }
}

void ScrollSnappingStage::SetPage(int32_t index) {
    index = Clamp(index);
    if (container && size_t(index) < pagePos.size()) container->SetAnchoredPosition(pagePos[size_t(index)]);
    currentPage = index;
}

void ScrollSnappingStage::LerpToPage(int32_t index) {
    index = Clamp(index);
    if (size_t(index) < pagePos.size()) lerpTo = pagePos[size_t(index)];
    currentPage = index;
    isLerp = true;
}

void ScrollSnappingStage::NextChoice() {
    LerpToPage(currentPage + 1);
}

void ScrollSnappingStage::PrevChoice() {
    LerpToPage(currentPage - 1);
}

int32_t ScrollSnappingStage::GetNearestPage() const {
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

void ScrollSnappingStage::Update() {
    if (!isLerp || !container) return;
    // The finger owns the pages while it is down.
    if (world().Get<engine::Input>().pointerHeld()) return;
    const float t = std::min(float(world().time().deltaTime) * DECELERATE_RATE, 1.0f);
    const glm::vec2 position = glm::mix(container->anchoredPosition(), lerpTo, t);
    container->SetAnchoredPosition(position);
    const glm::vec2 d = position - lerpTo;
    if (glm::dot(d, d) < kSnapDistanceSquared) {
        container->SetAnchoredPosition(lerpTo);
        isLerp = false;
        if (scrollRect) scrollRect->StopMovement();
    }
}

void ScrollSnappingStage::OnBeginDrag(const engine::PointerEvent&) {
    drag = false;
    isLerp = false;
    dragStartPage_ = currentPage;
}

void ScrollSnappingStage::OnDrag(const engine::PointerEvent&) {
    if (!drag) {
        drag = true;
        startPos = ContainerPosition();
        return;
    }
    LerpToPage(GetNearestPage());
}

void ScrollSnappingStage::OnEndDrag(const engine::PointerEvent&) {
    const float moved = startPos.x - ContainerPosition().x;
    // A drag that already brought another page nearest rests there; one that did not turns a single
    // page its way. Turning one further from the nearest page would skip the page the player dragged
    // to, and a drag brought back to where it began stays put.
    int32_t target = currentPage;
    if (drag && currentPage == dragStartPage_ && moved * moved >= kSnapDistanceSquared) {
        if (moved > 0.0f) {
            KOZ::Log("NEXT");
            target = currentPage + 1;
        } else {
            target = currentPage - 1;
        }
    }
    drag = false;
    LerpToPage(target);
}

#include "room/ScrollSnapping.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "engine/input/Input.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "room/SettingRoom.h"
#include "ui/UiFeedback.h"

namespace {

constexpr const char* kTitles[SettingRoom::kCategories] = {
    "Accessory", "Bed",  "Table",     "Item",  "Poster",  "Cabinet",
    "Carpet",    "Lamp", "Wallpaper", "Floor", "Ceiling",
};

using RoomView = void (SettingRoom::*)();
constexpr RoomView kRoomViews[SettingRoom::kCategories] = {
    &SettingRoom::BuySkins,     &SettingRoom::BuyBed,      &SettingRoom::BuyTable,
    &SettingRoom::BuyAccesoris, &SettingRoom::BuyPoster,   &SettingRoom::BuyCabinet,
    &SettingRoom::BuyCarpet,    &SettingRoom::BuyLamp,     &SettingRoom::BuyWallpaper,
    &SettingRoom::BuyFloor,     &SettingRoom::BuyCeilling,
};

SettingRoom* Room() {
    GameManager* game = GameManager::Instance();
    return game ? game->scriptRoom.get() : nullptr;
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->object().SetActive(shown);
}

}  // namespace

const char* ScrollSnapping::PageTitle(int32_t page) {
    return page >= 0 && page < SettingRoom::kCategories ? kTitles[page] : nullptr;
}

void ScrollSnapping::Start() {
    scrollRect = GetComponent<engine::ScrollRect>();
    scrollRectInRect = GetComponent<engine::RectTransform>();
    container = scrollRect ? scrollRect->content() : nullptr;
    pageCount = container ? int32_t(container->object().childCount()) : 0;
    isLerp = false;
    SetPagePos();
    SetPage(START_PAGE);
    LerpToPage(START_PAGE);
    engine::Ref<ScrollSnapping> self(this);
    if (next)
        next->onClick.AddListener([self] {
            if (self) self->NextChoice();
        });
    if (prev)
        prev->onClick.AddListener([self] {
            if (self) self->PrevChoice();
        });
}

void ScrollSnapping::OnEnable() {
    if (!next || !prev) return;
    if (SettingRoom* room = Room()) room->ViewHome();
}

void ScrollSnapping::NextChoice() {
    LerpToPage(currentPage + 1);
    CheckPage();
}

void ScrollSnapping::PrevChoice() {
    LerpToPage(currentPage - 1);
    CheckPage();
}

int32_t ScrollSnapping::Clamp(int32_t index) const {
    // A carousel without pages has nothing to clamp to; it stays on page 0.
    return pageCount > 0 ? std::clamp(index, 0, pageCount - 1) : 0;
}

glm::vec2 ScrollSnapping::ContainerPosition() const {
    return container ? container->anchoredPosition() : glm::vec2(0.0f);
}

void ScrollSnapping::SetPagePos() {
    pagePos.clear();
    if (!scrollRectInRect || !container) return;
    int32_t pageWidth = int32_t(std::floor(scrollRectInRect->rect().width * 1.5f));
    int32_t totalWidth = pageCount * pageWidth;
    container->SetSizeDelta({float(totalWidth), container->sizeDelta().y});
    container->SetAnchoredPosition({float(totalWidth / 2), kRestY});
    for (int32_t i = 0; i < pageCount; ++i) {
        int32_t x = pageWidth / 2 - totalWidth / 2 + i * pageWidth;
        auto* page = container->object().child(size_t(i))->GetComponent<engine::RectTransform>();
        float y = page ? page->anchoredPosition().y : 0.0f;
        if (page) page->SetAnchoredPosition({float(x), y});
        pagePos.push_back({float(-x), -y});
    }
}

void ScrollSnapping::SetPage(int32_t index) {
    index = Clamp(index);
    if (container && size_t(index) < pagePos.size())
        container->SetAnchoredPosition({pagePos[size_t(index)].x, kRestY});
    currentPage = index;
}

void ScrollSnapping::LerpToPage(int32_t index) {
    index = Clamp(index);
    if (size_t(index) < pagePos.size()) lerpTo = {pagePos[size_t(index)].x, kRestY};
    currentPage = index;
    isLerp = true;
}

int32_t ScrollSnapping::GetNearestPage() const {
    glm::vec2 position = ContainerPosition();
    int32_t nearest = currentPage;
    float best = INFINITY;
    for (size_t i = 0; i < pagePos.size(); ++i) {
        glm::vec2 d = pagePos[i] - position;
        float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = int32_t(i);
        }
    }
    return nearest;
}

void ScrollSnapping::Update() {
    if (!isLerp || !container) return;
    if (world().Get<engine::Input>().pointerHeld()) return;
    float t = std::min(float(world().time().deltaTime) * DECELERATE_RATE, 1.0f);
    glm::vec2 from{container->anchoredPosition().x, kRestY};
    glm::vec2 position = glm::mix(from, lerpTo, t);
    container->SetAnchoredPosition(position);
    glm::vec2 d = position - lerpTo;
    if (glm::dot(d, d) < kSnapDistanceSquared) {
        container->SetAnchoredPosition(lerpTo);
        isLerp = false;
        if (scrollRect) scrollRect->StopMovement();
    }
}

void ScrollSnapping::OnBeginDrag(const engine::PointerEvent&) {
    drag = false;
    isLerp = false;
    dragStartPage_ = currentPage;
}

void ScrollSnapping::OnDrag(const engine::PointerEvent&) {
    if (!drag) {
        drag = true;
        return;
    }
    LerpToPage(GetNearestPage());
}

void ScrollSnapping::OnEndDrag(const engine::PointerEvent& event) {
    // How far the finger went, not the content: the scroll view only takes the content along once
    // the finger has moved past the drag threshold, so the content cannot tell a drag brought back
    // to where it began from a short one the other way.
    float moved = event.canvasPressPosition.x - event.canvasPosition.x;
    int32_t target = currentPage;
    // The drag turns one page in its direction unless it already took the content to another page;
    // a drag that came back to where it began stays where it is.
    if (drag && currentPage == dragStartPage_ && moved * moved >= kSnapDistanceSquared)
        target = moved > 0 ? currentPage + 1 : currentPage - 1;
    LerpToPage(target);
    CheckPage();
}

void ScrollSnapping::CheckPage() {
    if (!pageImg.empty()) {
        for (const auto& dot : pageImg)
            if (dot) dot->SetSprite(pageSpr[0]);
        if (size_t(currentPage) < pageImg.size() && pageImg[size_t(currentPage)])
            pageImg[size_t(currentPage)]->SetSprite(pageSpr[1]);
    }
    if (!next || !prev) return;

    UiFeedback::Accept();
    Show(prev, currentPage != 0);
    Show(next, currentPage < pageCount - 1);
    ShowRoomPage();
}

void ScrollSnapping::ShowRoomPage() const {
    const char* title = PageTitle(currentPage);
    if (!title) return;
    if (SettingRoom* room = Room()) (room->*kRoomViews[currentPage])();
    if (itemText) itemText->SetText(title);
}

/*
 * Adds the shop's behaviour to SnapPager. A chosen page goes through OnPageChosen to CheckPage,
 * which updates the dots and, when both arrows are set, gives the feedback, shows or hides the
 * arrows and calls ShowRoomPage. The page number doubles as the SettingRoom category, so one index
 * picks both the title and the camera view.
 */
#include "room/ScrollSnapping.h"

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "room/SettingRoom.h"
#include "ui/UiFeedback.h"

namespace {

// Must stay in the same order as kRoomViews: page 3 shows "Item" and calls BuyAccesoris, while
// page 0 shows "Accessory" and calls BuySkins.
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

ScrollSnapping::ScrollSnapping()
    : engine::SnapPager(
          {.restY = kRestY, .snapDistanceSquared = kSnapDistanceSquared, .measure = DragMeasure::Finger}) {}

void ScrollSnapping::Start() {
    engine::SnapPager::Start();
    // The listeners test this Ref before use, so a click after the carousel is gone does nothing.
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
    // A carousel without both arrows leaves the room camera alone.
    if (!next || !prev) return;
    if (SettingRoom* room = Room()) room->ViewHome();
}

void ScrollSnapping::OnPageChosen() {
    CheckPage();
}

void ScrollSnapping::CheckPage() {
    if (!pageImg.empty()) {
        for (const auto& dot : pageImg)
            if (dot) dot->SetSprite(pageSpr[0]);
        // There may be fewer dots than pages; a page without a dot lights none.
        if (size_t(currentPage) < pageImg.size() && pageImg[size_t(currentPage)])
            pageImg[size_t(currentPage)]->SetSprite(pageSpr[1]);
    }
    if (!next || !prev) return;

    UiFeedback::Accept();
    Show(prev, currentPage != 0);
    // With 11 pages the last is 10, where 10 < 10 fails and the arrow disappears.
    Show(next, currentPage < pageCount - 1);
    ShowRoomPage();
}

void ScrollSnapping::ShowRoomPage() const {
    const char* title = PageTitle(currentPage);
    if (!title) return;
    if (SettingRoom* room = Room()) (room->*kRoomViews[currentPage])();
    if (itemText) itemText->SetText(title);
}

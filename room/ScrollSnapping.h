#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

// Turns the horizontal scroll view on its object into a paged carousel that always comes to rest on
// one page. With arrow buttons it is the shop's category carousel: each page change plays the button
// sound, refreshes dots, arrows and title, and flies the room camera to the category on show. Without
// arrows it only pages and updates its dots.
class ScrollSnapping : public engine::Component,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
  public:
    static constexpr int32_t START_PAGE = 0;
    static constexpr float DECELERATE_RATE = 10.0f;
    // Every resting position of the container sits at this height.
    static constexpr float kRestY = 3.5f;
    // Closer than this (0.5 units) to its target, a snap ends exactly on it.
    static constexpr float kSnapDistanceSquared = 0.25f;

    // Taken from its own object when it first starts.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectInRect;
    engine::Ref<engine::RectTransform> container;
    int32_t pageCount = 0;
    int32_t currentPage = START_PAGE;

    // Configured: the two dot pictures (not shown, shown), one dot per page, arrows and title.
    std::array<std::optional<engine::Sprite>, 2> pageSpr;
    std::vector<engine::Ref<engine::Image>> pageImg;
    engine::Ref<engine::Button> next;
    engine::Ref<engine::Button> prev;
    engine::Ref<engine::Text> itemText;

    bool isLerp = false;
    glm::vec2 lerpTo{0.0f};
    std::vector<glm::vec2> pagePos;
    bool drag = false;

    // The carousel's title of each shop page.
    static const char* PageTitle(int32_t page);

    void NextChoice();
    void PrevChoice();
    // Dots, and with arrows the sound, arrows, title and the room's viewpoint of the page on show.
    void CheckPage();
    void SetPagePos();
    void SetPage(int32_t index);
    void LerpToPage(int32_t index);
    // The page whose resting position is closest to the container; ties go to the lower page.
    int32_t GetNearestPage() const;

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    int32_t Clamp(int32_t index) const;
    glm::vec2 ContainerPosition() const;
    void ShowRoomPage() const;

    // The page the current drag began on.
    int32_t dragStartPage_ = START_PAGE;
};

#pragma once

#include <cstdint>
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
}  // namespace engine

// The stage list's pager: the scroll view on its object moves the pages while the finger drags, and
// this decides where they come to rest, always centred on one whole page. Each page is one and a half
// windows wide, so a neighbour never peeks in.
class ScrollSnappingStage : public engine::Component,
                            public engine::IBeginDragHandler,
                            public engine::IDragHandler,
                            public engine::IEndDragHandler {
  public:
    static constexpr int32_t START_PAGE = 0;
    static constexpr float DECELERATE_RATE = 10.0f;
    // Closer than this (squared) to its target, a snap ends exactly on it.
    static constexpr float kSnapDistanceSquared = 0.3f;

    // Taken from its own object when it first starts.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> scrollRectInRect;
    engine::Ref<engine::RectTransform> container;
    int32_t pageCount = 0;
    int32_t currentPage = START_PAGE;
    bool isLerp = false;
    glm::vec2 lerpTo{0.0f};
    // The container position that centres each page.
    std::vector<glm::vec2> pagePos;
    bool drag = false;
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

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    int32_t Clamp(int32_t index) const;
    glm::vec2 ContainerPosition() const;

    int32_t dragStartPage_ = START_PAGE;
};

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// Turns the horizontal scroll view on its object into a paged carousel that always comes to rest on
// one page. With arrow buttons it is the shop's category carousel: each page change plays the button
// sound, refreshes dots, arrows and title, and flies the room camera to the category on show. Without
// arrows it only pages and updates its dots.
class ScrollSnapping : public engine::SnapPager {
  public:
    // Every resting position of the container sits at this height.
    static constexpr float kRestY = 3.5f;
    // Closer than this (0.5 units) to its target, a snap ends exactly on it.
    static constexpr float kSnapDistanceSquared = 0.25f;

    ScrollSnapping();

    // Configured: the two dot pictures (not shown, shown), one dot per page, arrows and title.
    std::array<std::optional<engine::Sprite>, 2> pageSpr;
    std::vector<engine::Ref<engine::Image>> pageImg;
    engine::Ref<engine::Button> next;
    engine::Ref<engine::Button> prev;
    engine::Ref<engine::Text> itemText;

    // The carousel's title of each shop page.
    static const char* PageTitle(int32_t page);

    // Dots, and with arrows the sound, arrows, title and the room's viewpoint of the page on show.
    void CheckPage();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnPageChosen() override;

  private:
    void ShowRoomPage() const;
};

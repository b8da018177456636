#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
class VideoPlayer;
}  // namespace engine

// The full-screen trailer of another game: its title over the video, a "Get it" button that opens its
// store page and a close button. When the video cannot be had the title card stays on its own.
class CPVideo : public engine::Component {
  public:
    engine::Ref<engine::VideoPlayer> videoPlayer;
    std::string urlClicked;
    engine::Ref<engine::Text> gameTitle;
    // The title again, large on the card the video covers while it plays.
    engine::Ref<engine::Text> cardTitle;
    engine::Ref<engine::Button> getIt;
    engine::Ref<engine::Button> close;

    void Play(const std::string& title, const std::string& urlVideo, const std::string& urlClicked);
    // Opens the store page, and only a store page.
    void Clicked();
    void Stop();

  protected:
    void Awake() override;
    // The overlay keeps the back key while it is up, as the ads' own screens do: otherwise a press
    // would move the game on beneath a trailer still on screen. The close button takes it away.
    void OnEnable() override;
    void OnDisable() override;
};

#pragma once

#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

class MissedTag;
class ShortNote;
class UIPause;

// The in-game display: day and level, the stage's rule icons, the bar of correctly handled people with
// its three stars, the flash after each verdict, the clipboard and card buttons that switch between
// the rule list and the ID card, Home and Retry, and the tutorial hints.
class UIGameplay : public engine::Component {
  public:
    static constexpr double kBarTween = 0.3;
    static constexpr double kStarTween = 0.4;

    engine::Ref<engine::Button> home;
    engine::Ref<engine::Button> retry;
    engine::Ref<engine::Button> clipboard;
    engine::Ref<engine::Button> card;
    engine::Ref<engine::Object> viewCardTutorial;
    engine::Ref<engine::Object> viewRuleTutorial;
    engine::Ref<engine::Object> swipeLeftTutorial;
    engine::Ref<engine::Object> swipeRightTutorial;
    engine::Ref<engine::Object> checkTempTutorial;
    engine::Ref<engine::Object> dimmerTutorial;
    engine::Ref<engine::Object> buttonBackground;
    engine::Ref<engine::Image> dimmer;
    engine::Ref<engine::Text> dayText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> fillStar;
    // Index 0 is the first star.
    std::vector<engine::Ref<engine::Object>> stars;
    // Slots for the stage's rule icons.
    std::vector<engine::Ref<engine::Image>> accepted;
    engine::Ref<engine::Image> vfx;
    engine::Ref<engine::Animator> animVignate;
    // Entry 0 flashes a quarantine swipe, entry 1 a send-home swipe.
    std::array<engine::Sprite, 2> tempVFX;
    // What a wrong verdict missed, over the leaving patient.
    engine::Ref<MissedTag> missedTag;
    // The answer to a touch the board or an encounter kept out.
    engine::Ref<ShortNote> nudge;
    engine::Ref<engine::Button> pause;
    engine::Ref<UIPause> pausePanel;

    // Resets the display for a stage.
    void EnableUIGameplay();
    void Accepted();
    // Refreshes the bar and grows the star reached.
    void UpdateUIGameplay();
    // isTrue for a swipe that sends the person home, whether or not that was right.
    void UpdateVFXCorrect(bool isTrue);
    // True hides the board buttons, false shows them again.
    void BribePhase(bool act);
    void Clipboard();
    void Card();
    void Retry();
    void Home();

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool BoardBusy() const;
    void SetBoardButtons(bool clipboardOn) const;

    // ID CARD pressed while the rule list was still rising: pressed for real once it is up.
    bool cardQueued_ = false;
};

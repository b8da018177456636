#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

class GameManager;

// The verdict, on the full-screen touch surface of the in-game display: a swipe right lets the
// patient at the spot go home, a swipe left sends them to quarantine, and a short touch measures a
// hidden temperature. Only the horizontal movement counts, against a tenth of the screen width.
// On the desktop the right and left arrows give the same verdicts and space is the tap, each only
// when a touch on the surface would reach it and the same flags allow it.
class SwipeDetect : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  public:
    // The nudges that answer a verdict input kept out.
    static constexpr std::string_view kPutRulesAway = "Put the rules away to judge";
    static constexpr std::string_view kWaitCard = "Wait for the ID card";
    static constexpr std::string_view kWaitFight = "Wait for the fight to end";
    static constexpr std::string_view kCatchRunner = "Catch the runner first";

    bool isDown = false;
    glm::vec2 startSwipe{0.0f};
    glm::vec2 swipeDelta{0.0f};

    bool SwipeLeft() const { return swipeLeft_; }
    void SwipeLeft(bool value) { swipeLeft_ = value; }
    bool SwipeRight() const { return swipeRight_; }
    void SwipeRight(bool value) { swipeRight_ = value; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    // Swiping is open: the game manager allows it and no fight, escape or rule list is in the way.
    static bool InputAllowed();
    // What keeps a verdict out right now, in the words of the nudge that answers it; empty while
    // input is allowed. Any way of judging (a swipe, a key) that finds input shut answers with it.
    static std::string_view Refusal();
    // Shows the refusal's nudge on the in-game display; true when there was one to show.
    static bool NudgeRefused();
    // Shows these words as the display's nudge; false when there are none or no display.
    static bool Nudge(std::string_view words);
    // A tenth of the screen width in whole pixels: anything further is a swipe, anything shorter a tap.
    static int Threshold(int screenWidth);

  protected:
    void Update() override;

  private:
    static bool PuttingRulesAway(const GameManager& game);
    bool Swiped(glm::vec2 delta) const;
    void Tap();
    void Verdict(bool right);

    bool swipeLeft_ = false;
    bool swipeRight_ = false;
    // What shut the last press out, if anything: its release gets that nudge if it was a swipe.
    std::string_view refusal_;
};

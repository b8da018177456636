#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

// The verdict, on the full-screen touch surface of the in-game display: a swipe right lets the
// patient at the spot go home, a swipe left sends them to quarantine, and a short touch measures a
// hidden temperature. Only the horizontal movement counts, against a tenth of the screen width.
// On the desktop the right and left arrows give the same verdicts and space is the tap, each only
// when a touch on the surface would reach it and the same flags allow it.
class SwipeDetect : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
  public:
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
    // A tenth of the screen width in whole pixels: anything further is a swipe, anything shorter a tap.
    static int Threshold(int screenWidth);

  protected:
    void Update() override;

  private:
    void Tap();
    void Verdict(bool right);

    bool swipeLeft_ = false;
    bool swipeRight_ = false;
};

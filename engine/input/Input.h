#pragma once

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Key.h"
#include "engine/input/Screen.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/FrameHook.h"

namespace engine {

// The pointer, touches, back key and screen as the game reads them during a frame.
//
// Backends inject raw events whenever they arrive; they are applied together at the start of the next
// frame (its Input phase), so a "this frame" flag holds for exactly one frame. Events that would need
// two frames to be told apart (a finger that goes down and up between two frames, two back presses)
// are split over consecutive frames, so no press is ever lost.
//
// The primary pointer is the mouse or first finger: the touch that went down while no other primary
// was held. It stays primary until it lifts; fingers still held then do not take over.
//
// Screen positions are pixels, origin at the bottom-left corner, y up.
class Input : public FrameHook {
  public:
    Input() = default;

    // Backend feed.
    void InjectPointerDown(int id, glm::vec2 screenPosition);
    // A move of a pointer that is not down is a hover: it moves the pointer position only.
    void InjectPointerMove(int id, glm::vec2 screenPosition);
    void InjectPointerUp(int id, glm::vec2 screenPosition);
    void InjectPointerCancel(int id);
    void InjectBack();
    void InjectKey(Key key);
    // Takes effect at once and raises onResolutionChanged when the size really changes.
    void SetScreenSize(int width, int height);
    void SetDpi(float dpi);

    // The primary pointer. Button 0 is the primary pointer; other buttons never read as pressed.
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDownThisFrame_; }
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld(); }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUpThisFrame_; }
    bool pointerDownThisFrame() const { return pointerDownThisFrame_; }
    bool pointerUpThisFrame() const { return pointerUpThisFrame_; }
    bool pointerHeld() const;
    // Where the primary pointer is, or was when it last lifted.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    glm::vec2 pointerDelta() const { return pointerDelta_; }
    // "Mouse X" / "Mouse Y": the primary pointer's movement this frame in pixels times axisSensitivity,
    // so with the default 0.1 a 10-pixel swipe reads 1. Other names read 0.
    float GetAxis(std::string_view name) const;
    float axisSensitivity = 0.1f;

    // Every counted touch this frame, oldest first, including those that ended this frame.
    const std::vector<Touch>& touches() const { return touches_; }
    size_t touchCount() const { return touches_.size(); }
    const Touch* FindTouch(int id) const;

    bool backPressedThisFrame() const { return backPressed_; }
    // A key went down this frame; two presses of one key between frames land in consecutive frames.
    bool GetKeyDown(Key key) const { return (keysDown_ & KeyBit(key)) != 0; }
    // A layer over the whole game that keeps the back key for itself, as a full-screen ad does on a
    // phone: while any holds it, presses are dropped and the game never reads them. Each hold is
    // released once.
    void HoldBack() { ++backHolds_; }
    void ReleaseBack();
    bool backHeld() const { return backHolds_ > 0; }

    // Off: only the primary touch counts; other fingers are ignored until they lift.
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled);

    const Screen& screen() const { return screen_; }
    Event<const Screen&> onResolutionChanged;

    void OnPhase(FramePhase phase) override;
    // Applies what was injected since the last frame; the Input phase calls it.
    void BeginFrame();
    int64_t frame() const { return frame_; }

  private:
    enum class Kind { Down, Move, Up, Cancel, Back, Key };
    struct Pending {
        Kind kind;
        int id;
        glm::vec2 position;
    };

    Touch* Find(int id);
    void RetireFinished();
    bool Apply(const Pending& event);  // false: belongs to the next frame
    bool ApplyDown(const Pending& event);
    void ApplyMove(const Pending& event);
    bool ApplyRelease(const Pending& event, TouchPhase phase);
    void FinishFrame();
    static uint32_t KeyBit(Key key) { return 1u << uint32_t(key); }

    std::deque<Pending> pending_;
    std::vector<Touch> touches_;
    std::vector<glm::vec2> frameStart_;  // positions at the start of the frame, beside touches_
    std::vector<int> ignored_;           // fingers held while multi-touch was off
    std::vector<int> toCancel_;
    Screen screen_;
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 pointerFrameStart_{0.0f};
    glm::vec2 pointerDelta_{0.0f};
    int primaryId_ = -1;
    bool hasPrimary_ = false;
    bool pointerDownThisFrame_ = false;
    bool pointerUpThisFrame_ = false;
    bool backPressed_ = false;
    uint32_t keysDown_ = 0;
    int backHolds_ = 0;
    bool multiTouch_ = true;
    int64_t frame_ = 0;
};

}  // namespace engine

/*
 * Queues raw pointer, back and key events and turns them into state that holds for one frame.
 * BeginFrame clears the last frame's results, applies the queue in order and then works out
 * movement. An event that would hide an earlier one in the same frame is refused, and it waits
 * with everything behind it for the next frame, so order is kept. touches_ and frameStart_ are
 * matched by index and must change together.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

void Input::InjectPointerDown(int id, glm::vec2 screenPosition) {
    pending_.push_back({Kind::Down, id, screenPosition});
}

void Input::InjectPointerMove(int id, glm::vec2 screenPosition) {
    pending_.push_back({Kind::Move, id, screenPosition});
}

void Input::InjectPointerUp(int id, glm::vec2 screenPosition) {
    pending_.push_back({Kind::Up, id, screenPosition});
}

void Input::InjectPointerCancel(int id) {
    pending_.push_back({Kind::Cancel, id, {}});
}

void Input::InjectBack() {
    pending_.push_back({Kind::Back, 0, {}});
}

void Input::InjectKey(Key key) {
    // The key's number travels in the id field, and Apply turns it back into a Key.
    pending_.push_back({Kind::Key, int(key), {}});
}

void Input::ReleaseBack() {
    // Stops at zero, since a negative count would swallow a later HoldBack.
    if (backHolds_ > 0) --backHolds_;
}

void Input::SetScreenSize(int width, int height) {
    if (screen_.width == width && screen_.height == height) return;
    // Stored before the event is raised, so listeners are handed the new size.
    screen_.width = width;
    screen_.height = height;
    onResolutionChanged.Invoke(screen_);
}

void Input::SetDpi(float dpi) {
    screen_.dpi = dpi;
}

bool Input::pointerHeld() const {
    if (!hasPrimary_) return false;
    const Touch* t = FindTouch(primaryId_);
    return t && t->held();
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return pointerDelta_.x * axisSensitivity;
    if (name == "Mouse Y") return pointerDelta_.y * axisSensitivity;
    return 0.0f;
}

const Touch* Input::FindTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

Touch* Input::Find(int id) {
    return const_cast<Touch*>(FindTouch(id));
}

void Input::SetMultiTouchEnabled(bool enabled) {
    multiTouch_ = enabled;
    if (enabled) return;
    // Only noted here; RetireFinished cancels them at the start of the next frame, so the game can
    // read Canceled for that whole frame.
    for (const Touch& t : touches_)
        if (t.held() && !(hasPrimary_ && t.id == primaryId_)) toCancel_.push_back(t.id);
}

void Input::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) BeginFrame();
}

void Input::BeginFrame() {
    ++frame_;
    RetireFinished();
    // With a down and an up of one finger queued, the down is applied and the up is refused and
    // stays in front. The next frame tries it again, after RetireFinished has moved the touch on
    // from Began.
    while (!pending_.empty() && Apply(pending_.front()))
        pending_.pop_front();
    FinishFrame();
}

void Input::RetireFinished() {
    pointerDownThisFrame_ = false;
    pointerUpThisFrame_ = false;
    backPressed_ = false;
    keysDown_ = 0;
    // Has to run before the erase, which removes the touch this looks for. A finished touch stays
    // listed for the frame it ended in, so the primary is given up one frame later.
    for (const Touch& t : touches_)
        if (!t.held() && hasPrimary_ && t.id == primaryId_) hasPrimary_ = false;
    std::erase_if(touches_, [](const Touch& t) { return !t.held(); });

    frameStart_.clear();
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        frameStart_.push_back(t.position);
    }
    pointerFrameStart_ = pointerPosition_;

    // Comes after the reset above, which would turn Canceled back into Stationary.
    for (int id : toCancel_) {
        Touch* t = Find(id);
        if (!t || !t->held()) continue;
        t->phase = TouchPhase::Canceled;
        ignored_.push_back(id);  // its own release is still to come
    }
    toCancel_.clear();
}

bool Input::Apply(const Pending& event) {
    switch (event.kind) {
        case Kind::Down:
            return ApplyDown(event);
        case Kind::Move: {
            const Touch* t = FindTouch(event.id);
            // This finger lifted during the frame, so the move waits until its touch has left the
            // list; with no primary it then counts as a hover.
            if (t && !t->held()) return false;
            ApplyMove(event);
            return true;
        }
        case Kind::Up:
            return ApplyRelease(event, TouchPhase::Ended);
        case Kind::Cancel:
            return ApplyRelease(event, TouchPhase::Canceled);
        case Kind::Back:
            // Holds are checked when the press is applied, not when it was injected. A dropped
            // press returns true so the queue moves on.
            if (backHeld()) return true;
            if (backPressed_) return false;
            backPressed_ = true;
            return true;
        case Kind::Key: {
            const uint32_t bit = KeyBit(Key(event.id));
            if (keysDown_ & bit) return false;
            keysDown_ |= bit;
            return true;
        }
    }
    return true;
}

bool Input::ApplyDown(const Pending& event) {
    std::erase(ignored_, event.id);  // a finger we lost the release of
    if (Touch* t = Find(event.id)) {
        // The same id lifted this frame. Lookups go by id, so the new touch waits until the old
        // one is gone.
        if (!t->held()) return false;
        ApplyMove(event);  // a repeated down of a held finger
        return true;
    }
    const Touch* primary = hasPrimary_ ? FindTouch(primaryId_) : nullptr;
    // The primary lifted this frame: a new finger waits a frame so it can become the primary.
    if (primary && !primary->held()) return false;
    if (!multiTouch_ && !touches_.empty()) {
        ignored_.push_back(event.id);
        return true;
    }
    touches_.push_back({event.id, event.position, {0, 0}, event.position, TouchPhase::Began, frame_});
    frameStart_.push_back(event.position);
    if (!hasPrimary_) {
        hasPrimary_ = true;
        primaryId_ = event.id;
        pointerDownThisFrame_ = true;
        pointerPosition_ = event.position;
        pointerFrameStart_ = event.position;  // the jump to where the finger landed is no movement
    }
    return true;
}

void Input::ApplyMove(const Pending& event) {
    if (std::find(ignored_.begin(), ignored_.end(), event.id) != ignored_.end()) return;
    if (Touch* t = Find(event.id)) {
        t->position = event.position;
        if (hasPrimary_ && t->id == primaryId_) pointerPosition_ = event.position;
    } else if (!hasPrimary_) {
        pointerPosition_ = event.position;
    }
}

bool Input::ApplyRelease(const Pending& event, TouchPhase phase) {
    auto ignored = std::find(ignored_.begin(), ignored_.end(), event.id);
    if (ignored != ignored_.end()) {
        ignored_.erase(ignored);
        return true;
    }
    Touch* t = Find(event.id);
    // There is nothing to end, and returning true drops the event so it cannot block the queue.
    if (!t || !t->held()) return true;
    if (t->phase == TouchPhase::Began) return false;  // down and up both count, a frame apart
    // A cancel carries no position, so the touch ends where it last was.
    if (phase == TouchPhase::Ended) t->position = event.position;
    t->phase = phase;
    if (hasPrimary_ && t->id == primaryId_) {
        pointerUpThisFrame_ = true;
        pointerPosition_ = t->position;
    }
    return true;
}

void Input::FinishFrame() {
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch& t = touches_[i];
        t.deltaPosition = t.phase == TouchPhase::Began ? glm::vec2(0.0f) : t.position - frameStart_[i];
        // Net movement decides: a finger that goes from x 10 to 15 and back within one frame stays
        // Stationary.
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f))
            t.phase = TouchPhase::Moved;
    }
    pointerDelta_ = pointerPosition_ - pointerFrameStart_;
}

}  // namespace engine

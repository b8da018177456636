/*
 * Turns each request to animate a value into a record in one list and steps those records once a
 * frame. The public calls differ just in the getter, setter and end value they hand to AddValue,
 * which wraps them in a driver; Add then stores the record and returns a handle sharing it. In the
 * Animate phase Advance moves the records on and Sweep takes out the ended ones. Killing only
 * marks a record, so between sweeps the list may hold ended tweens, and code that walks it has to
 * check active() first.
 */
#include "engine/runtime/TweenEngine.h"

#include <algorithm>

#include "engine/runtime/TweenRecord.h"
#include "engine/runtime/TweenValueDriver.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"

namespace engine {

TweenEngine::TweenEngine(World& world) : world_(world) {}

// Stamps the record with the current frame number, which Advance uses to hold the tween back until
// the next frame. The list and the returned handle share ownership, so the record lives on after
// the sweep for as long as a handle does.
Tween TweenEngine::Add(TweenTarget target, std::unique_ptr<TweenDriver> driver, double duration) {
    auto record = std::make_shared<TweenRecord>(std::move(target), std::move(driver), duration,
                                                world_.time().frameCount);
    tweens_.push_back(record);
    return Tween(std::move(record));
}

// Callers name T explicitly because it can't be deduced from a lambda passed as a std::function.
// When endAtBegin is given, its result replaces `end` as the tween begins.
template <class T>
Tween TweenEngine::AddValue(TweenTarget target, std::function<T()> get, std::function<void(const T&)> set,
                            const T& end, double duration, std::function<T()> endAtBegin) {
    auto driver =
        std::make_unique<TweenValueDriver<T>>(std::move(get), std::move(set), end, std::move(endAtBegin));
    return Add(std::move(target), std::move(driver), duration);
}

TweenEngine::~TweenEngine() {
    // Handles may outlive the world; what is left must not reach into a scene that is gone.
    for (const auto& tween : tweens_)
        tween->Kill(false);
    // A second pass, so that every tween already reads as ended when dropping a driver or callback
    // destroys something that looks at another tween.
    for (const auto& tween : tweens_)
        tween->Release();
}

Tween TweenEngine::Move(Transform& transform, const glm::vec3& worldTarget, double duration) {
    // The lambdas keep a bare pointer. What guards it is the target, made from the same transform:
    // the record checks that its object is alive before each step and stops without calling either
    // lambda once it is not.
    Transform* t = &transform;
    return AddValue<glm::vec3>(
        transform, [t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, worldTarget,
        duration);
}

Tween TweenEngine::LocalMove(Transform& transform, const glm::vec3& localTarget, double duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>(
        transform, [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); },
        localTarget, duration);
}

Tween TweenEngine::Rotate(Transform& transform, const glm::quat& worldTarget, double duration) {
    Transform* t = &transform;
    // The end is brought to unit length because slerp expects unit quaternions.
    return AddValue<glm::quat>(
        transform, [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
        glm::normalize(worldTarget), duration);
}

Tween TweenEngine::Rotate(Transform& transform, const glm::vec3& worldEulerDegrees, double duration) {
    // Going through a quaternion loses whole turns and direction: from 350 to 10 degrees on y this
    // turns 20 degrees forward, and 0 to 360 does not turn at all. RotateEuler is the one that
    // keeps them.
    return Rotate(transform, Transform::QuatFromEuler(worldEulerDegrees), duration);
}

Tween TweenEngine::LocalRotate(Transform& transform, const glm::quat& localTarget, double duration) {
    Transform* t = &transform;
    return AddValue<glm::quat>(
        transform, [t] { return t->localRotation(); }, [t](const glm::quat& q) { t->SetLocalRotation(q); },
        glm::normalize(localTarget), duration);
}

// Interpolates three plain numbers, not an arc, so with linear easing 350 to 10 on y passes 180 at
// the halfway point.
Tween TweenEngine::RotateEuler(Transform& transform, const glm::vec3& worldEulerDegrees, double duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>(
        transform, [t] { return t->eulerAngles(); }, [t](const glm::vec3& e) { t->SetEulerAngles(e); },
        worldEulerDegrees, duration);
}

Tween TweenEngine::LocalRotateEuler(Transform& transform, const glm::vec3& localEulerDegrees,
                                    double duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>(
        transform, [t] { return t->localEulerAngles(); },
        [t](const glm::vec3& e) { t->SetLocalEulerAngles(e); }, localEulerDegrees, duration);
}

Tween TweenEngine::Scale(Transform& transform, const glm::vec3& localScale, double duration) {
    Transform* t = &transform;
    return AddValue<glm::vec3>(
        transform, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); },
        localScale, duration);
}

Tween TweenEngine::Scale(Transform& transform, float uniformScale, double duration) {
    return Scale(transform, glm::vec3(uniformScale), duration);
}

Tween TweenEngine::LookAt(Transform& transform, const glm::vec3& worldPoint, double duration,
                          const glm::vec3& up) {
    Transform* t = &transform;
    // Handed over as endAtBegin, so it runs once, when the tween begins. A target point that moves
    // later, or an object that moves during the tween, does not change the rotation it ends on.
    auto facing = [t, worldPoint, up] {
        glm::vec3 direction = worldPoint - t->position();
        // Standing on the point there is nothing to face; keep the current rotation.
        if (glm::dot(direction, direction) < 1e-12f) return t->rotation();
        return Transform::LookRotation(direction, up);
    };
    return AddValue<glm::quat>(
        transform, [t] { return t->rotation(); }, [t](const glm::quat& q) { t->SetRotation(q); },
        t->rotation(), duration, facing);
}

Tween TweenEngine::To(std::function<float()> get, std::function<void(float)> set, float end, double duration,
                      TweenTarget target) {
    // The driver calls its setter with a const reference, so the by-value setter is wrapped. With
    // the default target the key is null and matches nothing: KillTweens can't find such a tween,
    // only its handle or KillAll can end it.
    return AddValue<float>(
        std::move(target), std::move(get), [set = std::move(set)](const float& v) { set(v); }, end, duration);
}

Tween TweenEngine::To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                      const glm::vec3& end, double duration, TweenTarget target) {
    return AddValue<glm::vec3>(std::move(target), std::move(get), std::move(set), end, duration);
}

Tween TweenEngine::To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                      const glm::vec4& end, double duration, TweenTarget target) {
    return AddValue<glm::vec4>(std::move(target), std::move(get), std::move(set), end, duration);
}

int TweenEngine::KillTweens(const TweenTarget& target, bool complete) {
    int killed = 0;
    // By index over the tweens that exist now: a completion callback may add more, which survive.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord* tween = tweens_[i].get();
        // Also passes over tweens that a callback earlier in this loop has ended, so those are not
        // added to the count here.
        if (!tween->active() || !tween->target().Matches(target)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenEngine::KillAll(bool complete) {
    int killed = 0;
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord* tween = tweens_[i].get();
        if (!tween->active()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

bool TweenEngine::IsTweening(const TweenTarget& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return t->active() && t->target().Matches(target); });
}

size_t TweenEngine::activeCount() const {
    // Counted one by one, since the list's size would include tweens killed since the last sweep.
    return size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

void TweenEngine::OnPhase(FramePhase phase) {
    // World runs this phase after Update and before LateUpdate, so LateUpdate code sees this
    // frame's tweened values.
    if (phase == FramePhase::Animate) Advance();
}

void TweenEngine::Advance() {
    const Time& time = world_.time();
    // The records stay owned by the list until the sweep below, so callbacks that add tweens (growing
    // the list) or kill them (only marking them) never pull one out from under the loop.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenRecord* tween = tweens_[i].get();
        // A tween made in this frame's Update would otherwise be moved on by a delta that passed
        // before it existed.
        if (tween->createdFrame() >= time.frameCount) continue;
        // deltaTime is capped and multiplied by the time scale, while unscaledDeltaTime is the raw
        // frame time. At a time scale of 0 a game-time tween gets 0 and holds its place.
        tween->Advance(tween->realTime() ? time.unscaledDeltaTime : time.deltaTime);
    }
    Sweep();
}

void TweenEngine::Sweep() {
    std::vector<std::shared_ptr<TweenRecord>> ended;
    // Moving a shared_ptr out leaves null behind, and those nulls are what the erase below
    // removes. The order of the remaining tweens is kept.
    for (auto& tween : tweens_)
        if (!tween->active()) ended.push_back(std::move(tween));
    std::erase(tweens_, nullptr);
    // Released once the list is whole again: letting go of a callback may let go of other tweens.
    for (const auto& tween : ended)
        tween->Release();
}

}  // namespace engine

#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/runtime/FrameHook.h"
#include "engine/runtime/Tween.h"
#include "engine/runtime/TweenTarget.h"

namespace engine {

class TweenDriver;
class TweenRecord;
class Transform;
class World;

// Runs every tween of the world in the Animate phase, on game time or, for real-time tweens, on real
// time. Reached through world.Get<TweenEngine>(). A tween made during a frame first moves on the next
// one; all start values are read when a tween begins, after its delay.
class TweenEngine : public FrameHook {
  public:
    explicit TweenEngine(World& world);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Transforms. Move and Rotate work in world space, the Local ones relative to the parent.
    Tween Move(Transform& transform, const glm::vec3& worldTarget, double duration);
    Tween LocalMove(Transform& transform, const glm::vec3& localTarget, double duration);
    // The shortest turn to the target rotation.
    Tween Rotate(Transform& transform, const glm::quat& worldTarget, double duration);
    Tween Rotate(Transform& transform, const glm::vec3& worldEulerDegrees, double duration);
    Tween LocalRotate(Transform& transform, const glm::quat& localTarget, double duration);
    // Each Euler angle on its own, from the angles read back at the start (0..360): 0 to 360 on y is a
    // full spin, and 350 to 10 goes the long way.
    Tween RotateEuler(Transform& transform, const glm::vec3& worldEulerDegrees, double duration);
    Tween LocalRotateEuler(Transform& transform, const glm::vec3& localEulerDegrees, double duration);
    Tween Scale(Transform& transform, const glm::vec3& localScale, double duration);
    Tween Scale(Transform& transform, float uniformScale, double duration);
    // Turns until +z faces the point, seen from where the object is when the tween begins.
    Tween LookAt(Transform& transform, const glm::vec3& worldPoint, double duration,
                 const glm::vec3& up = {0, 1, 0});

    // Any value through a getter and a setter (alpha, volume, fill, slider value, colour). Pass the
    // owning object or component as target so the tween stops with it and KillTweens can find it.
    Tween To(std::function<float()> get, std::function<void(float)> set, float end, double duration,
             TweenTarget target = {});
    Tween To(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set, const glm::vec3& end,
             double duration, TweenTarget target = {});
    Tween To(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, const glm::vec4& end,
             double duration, TweenTarget target = {});

    // Ends every active tween of the target; with complete, each jumps to its end and its callbacks
    // run. Returns how many were ended.
    int KillTweens(const TweenTarget& target, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    size_t activeCount() const;

    void OnPhase(FramePhase phase) override;

  private:
    Tween Add(TweenTarget target, std::unique_ptr<TweenDriver> driver, double duration);
    template <class T>
    Tween AddValue(TweenTarget target, std::function<T()> get, std::function<void(const T&)> set,
                   const T& end, double duration, std::function<T()> endAtBegin = {});
    void Advance();
    void Sweep();

    World& world_;
    std::vector<std::shared_ptr<TweenRecord>> tweens_;
};

}  // namespace engine

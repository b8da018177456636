#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

// Moves a patient's limbs by hand, every frame, from whatever state the figure's animator is in and
// how long it has been in it: legs and arms swing on a walk, a cough doubles the patient over with a
// hand at the mouth, a fever has them wiping their brow, and so on. The animator stays the one place
// that says what the patient is doing; this only turns that into a posture, easing from the previous
// posture for a moment whenever the state changes.
//
// It also keeps the limbs dressed like the body (the body's renderer holds the material slots the
// patient code changes) and turns the emotion bubble towards the camera.
class FigurePose : public engine::Component {
  public:
    // Euler angles in degrees. Arms and legs: pitch < 0 swings forward, `out` > 0 away from the body
    // (either side), yaw < 0 turns the limb in towards the middle (so a bent forearm crosses the
    // chest), elbow < 0 bends the forearm up. Torso and head: pitch > 0 leans forward.
    struct Limb {
        float pitch = 0.0f;
        float out = 0.0f;
        float yaw = 0.0f;
        float elbow = 0.0f;
    };
    struct Pose {
        glm::vec3 offset{0.0f};  // the whole figure, in its own space
        glm::vec3 lean{0.0f};    // the whole figure, about the feet
        glm::vec3 torso{0.0f};
        glm::vec3 head{0.0f};
        Limb arm[2];  // 0 right, 1 left
        Limb leg[2];
        // Effects that belong to a state. The state's animation events switch on sweat, shiver and
        // queasiness; the pose only puts them away when the state no longer wants them.
        bool dizzy = false;
        bool sweat = false;
        bool shiver = false;
        bool queasy = false;
    };
    static constexpr int kRight = 0;
    static constexpr int kLeft = 1;
    static constexpr double kBlend = 0.25;  // seconds to ease into a new state's posture

    // The posture of `state` after `seconds` in it; the rest pose for a state it does not know.
    static Pose PoseFor(std::string_view state, double seconds);
    static Pose Mix(const Pose& from, const Pose& to, float weight);

    engine::Ref<engine::Object> model;
    engine::Ref<engine::Object> torso;
    engine::Ref<engine::Object> head;
    engine::Ref<engine::Object> arm[2];
    engine::Ref<engine::Object> elbow[2];
    engine::Ref<engine::Object> leg[2];
    engine::Ref<engine::Object> hand[2];
    engine::Ref<engine::Object> cuffs;
    engine::Ref<engine::MeshRenderer> body;
    std::vector<engine::Ref<engine::MeshRenderer>> limbs;
    engine::Ref<engine::Object> dizzyStars;
    engine::Ref<engine::Object> sweat;
    engine::Ref<engine::Object> shiver;
    engine::Ref<engine::Object> queasy;
    engine::Ref<engine::Object> bubble;

    const Pose& current() const { return current_; }

  protected:
    void LateUpdate() override;

  private:
    static Pose Target(const engine::Animator* animator);
    engine::Animator* FindAnimator();
    void Apply(const Pose& pose);
    void Dress();
    void AnimateEffects(const Pose& pose);
    void HoldCuffs();
    void FaceCamera();

    engine::Ref<engine::Animator> animator_;
    Pose current_;
    Pose from_;
    std::string state_;
    double sinceChange_ = kBlend;
};

#include "scene/prefabs/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "content/ParticleSetupAnimation.h"
#include "core/Const.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"
#include "gameplay/FightCue.h"

namespace {

using Limb = FigurePose::Limb;
using Pose = FigurePose::Pose;
constexpr int R = FigurePose::kRight;
constexpr int L = FigurePose::kLeft;
constexpr double kTau = 6.283185307179586;

float Wave(double t, double period, double phase = 0.0) {
    return float(std::sin(kTau * (t / period + phase)));
}

// 0 → 1 → 0 over [start, end) of each `period`, smooth at both ends.
float Hump(double t, double period, double start, double end) {
    double c = std::fmod(t, period);
    if (c < start || c >= end) return 0.0f;
    return float(std::sin(3.141592653589793 * (c - start) / (end - start)));
}

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

Limb Rest() {
    return {0.0f, 8.0f, 0.0f, -8.0f};
}

Pose Standing() {
    Pose pose;
    pose.arm[R] = pose.arm[L] = Rest();
    return pose;
}

void Breathe(Pose& pose, double t) {
    pose.torso.x += 1.2f * Wave(t, 3.4);
    pose.head.x -= 0.8f * Wave(t, 3.4);
}

// One stride is two steps; the arms swing against the legs of their own side.
void Walk(Pose& pose, double t, double stride, float legSwing, float armSwing, float bob) {
    float s = Wave(t, stride);
    pose.leg[R].pitch = -legSwing * s;
    pose.leg[L].pitch = legSwing * s;
    pose.arm[R].pitch = armSwing * s;
    pose.arm[L].pitch = -armSwing * s;
    pose.arm[R].elbow = pose.arm[L].elbow = -12.0f - 8.0f * std::fabs(s);
    pose.offset.y = bob * (1.0f - std::fabs(s));
    pose.torso.y = 4.0f * s;
}

// Hands clasped in front of the belt, wrists together: how the handcuffs hold them.
void Cuffed(Pose& pose) {
    pose.arm[R] = pose.arm[L] = Limb{-24.0f, -6.0f, -38.0f, -62.0f};
}

void HandsOnBelly(Pose& pose) {
    pose.arm[R] = Limb{-28.0f, -6.0f, -42.0f, -84.0f};
    pose.arm[L] = Limb{-22.0f, -6.0f, -38.0f, -90.0f};
}

Pose FitWalk(double t) {
    Pose pose = Standing();
    Walk(pose, t, 0.9, 28.0f, 24.0f, 0.03f);
    return pose;
}

Pose SickWalk(double t) {
    Pose pose = Standing();
    Walk(pose, t, 1.3, 16.0f, 8.0f, 0.015f);
    pose.torso.x = 14.0f;
    pose.head.x = 8.0f;
    pose.lean.z = 3.0f * Wave(t, 2.6);
    pose.arm[R] = Limb{-28.0f, -6.0f, -42.0f, -86.0f};
    return pose;
}

Pose CuffWalk(double t) {
    Pose pose = Standing();
    Walk(pose, t, 1.0, 22.0f, 0.0f, 0.02f);
    Cuffed(pose);
    pose.head.x = 16.0f;
    return pose;
}

// Shifting the weight from foot to foot.
Pose FitIdle(double t) {
    Pose pose = Standing();
    Breathe(pose, t);
    float shift = Wave(t, 4.8);
    pose.lean.z = 1.5f * shift;
    pose.offset.x = 0.012f * shift;
    pose.torso.z = -1.2f * shift;
    pose.arm[R].pitch = 2.0f * Wave(t, 4.8, 0.25);
    pose.arm[L].pitch = -2.0f * Wave(t, 4.8, 0.25);
    return pose;
}

// Hands behind the back, looking one way down the road and then the other.
Pose FitIdle2(double t) {
    Pose pose = Standing();
    Breathe(pose, t);
    pose.head.y = 35.0f * std::clamp(1.6f * Wave(t, 5.0), -1.0f, 1.0f);
    pose.torso.y = 0.25f * pose.head.y;
    pose.arm[R] = pose.arm[L] = Limb{20.0f, -4.0f, 0.0f, -25.0f};
    return pose;
}

// Now and then a look at the watch on the left wrist, held out at the waist: raised to the chest or
// the face it would read as a cough or a hurting heart.
Pose FitIdle3(double t) {
    Pose pose = Standing();
    Breathe(pose, t);
    float w = Smooth(2.0f * Hump(t, 4.0, 0.6, 2.8));
    pose.arm[L] = Limb{20.0f * w, 8.0f + 2.0f * w, 20.0f * w, -8.0f - 62.0f * w};
    pose.head.x = 20.0f * w;
    pose.head.y = -25.0f * w;
    return pose;
}

// Hands on the hips, tapping a foot.
Pose FitIdle4(double t) {
    Pose pose = Standing();
    Breathe(pose, t);
    pose.arm[R] = pose.arm[L] = Limb{8.0f, 42.0f, 0.0f, -20.0f};
    pose.arm[R].elbow = pose.arm[L].elbow = -35.0f;
    pose.leg[R].pitch = -7.0f * std::max(0.0f, Wave(t, 0.55));
    pose.head.z = 4.0f;
    return pose;
}

Pose SickIdle(double t) {
    Pose pose = Standing();
    pose.queasy = true;
    HandsOnBelly(pose);
    pose.torso.x = 12.0f + 2.0f * Wave(t, 2.6);
    pose.head.x = 10.0f;
    pose.lean.z = 3.0f * Wave(t, 3.0);
    return pose;
}

// A fit of coughing at the start of every pass, a hand at the mouth, the other on the chest.
Pose Cough(double t) {
    Pose pose = Standing();
    float fit = Hump(t, 1.6, 0.05, 0.6);
    float jolt = fit * (0.6f + 0.4f * std::fabs(Wave(t, 0.18)));
    float hand = Smooth(1.5f * Hump(t, 1.6, 0.0, 1.0));
    pose.torso.x = 5.0f + 24.0f * jolt;
    pose.head.x = 4.0f + 16.0f * jolt;
    pose.offset.y = -0.015f * jolt;
    // The hand stops in front of the mouth (and the mask), not in it.
    pose.arm[R] = Limb{-20.0f - 50.0f * hand, 5.0f - 40.0f * hand, -5.0f * hand, -20.0f - 60.0f * hand};
    pose.arm[L] = Limb{-30.0f, -6.0f, -45.0f, -88.0f};
    return pose;
}

// Shaking all over, hugging themselves.
Pose Tremble(double t) {
    Pose pose = Standing();
    pose.offset.x = 0.012f * Wave(t, 0.07);
    pose.torso.z = 1.5f * Wave(t, 0.09);
    pose.torso.x = 6.0f;
    pose.head.z = 3.0f * Wave(t, 0.08, 0.3);
    pose.head.x = 8.0f;
    float shake = 3.0f * Wave(t, 0.06);
    pose.arm[R] = Limb{-38.0f + shake, -8.0f, -62.0f, -100.0f};
    pose.arm[L] = Limb{-30.0f - shake, -8.0f, -60.0f, -108.0f};
    pose.shiver = true;
    return pose;
}

// The head going round and round, arms out for balance, stars overhead.
Pose Dizzy(double t) {
    Pose pose = Standing();
    pose.torso.x = 7.0f * Wave(t, 1.6);
    pose.torso.z = 7.0f * Wave(t, 1.6, 0.25);
    pose.head.x = 10.0f * Wave(t, 1.6, 0.2);
    pose.head.z = 14.0f * Wave(t, 1.6, 0.45);
    pose.lean.z = 3.5f * Wave(t, 1.6, 0.25);
    float balance = 8.0f * Wave(t, 1.6);
    pose.arm[R] = Limb{-12.0f, 26.0f + balance, 0.0f, -20.0f};
    pose.arm[L] = Limb{-12.0f, 26.0f - balance, 0.0f, -20.0f};
    pose.leg[R].out = pose.leg[L].out = 5.0f;
    pose.dizzy = true;
    return pose;
}

// Both hands pressed on the heart, wincing every so often.
Pose ChestHurt(double t) {
    Pose pose = Standing();
    float wince = float(std::exp(-7.0 * std::fmod(t, 1.2)));
    pose.torso.x = 18.0f + 8.0f * wince;
    pose.head.x = 14.0f + 6.0f * wince;
    pose.offset.y = -0.02f * wince;
    pose.arm[R] = Limb{-45.0f, -8.0f, -50.0f, -100.0f};
    pose.arm[L] = Limb{-36.0f, -8.0f, -45.0f, -108.0f};
    return pose;
}

// Burning up: a hand on the forehead, the other fanning the face, sweat running.
Pose Fever(double t) {
    Pose pose = Standing();
    pose.torso.x = 4.0f;
    pose.head.x = -8.0f;
    pose.lean.z = 2.0f * Wave(t, 3.0);
    // The palm rests on the forehead, not inside it.
    pose.arm[R] = Limb{-124.0f, -22.0f, -5.0f, -47.0f};
    pose.arm[L] = Limb{-62.0f, -14.0f, 0.0f, -78.0f + 22.0f * Wave(t, 0.35)};
    pose.sweat = true;
    return pose;
}

// Holding the pouch out and giving it a little shake, eyes left and right.
Pose Bribing(double t) {
    Pose pose = Standing();
    Breathe(pose, t);
    pose.arm[R] = Limb{-62.0f, -10.0f, 0.0f, -35.0f + 8.0f * Wave(t, 0.3)};
    pose.head.y = 18.0f * Wave(t, 2.2);
    pose.torso.x = 6.0f;
    return pose;
}

Pose CuffIdle(double t) {
    Pose pose = Standing();
    Cuffed(pose);
    pose.head.x = 18.0f;
    pose.torso.x = 5.0f;
    pose.lean.z = 1.5f * Wave(t, 4.0);
    return pose;
}

// Little hops with both arms up.
Pose Approved(double t) {
    Pose pose = Standing();
    pose.offset.y = 0.08f * std::fabs(Wave(t, 1.2));
    pose.arm[R] = pose.arm[L] = Limb{-10.0f, 150.0f, 0.0f, -10.0f};
    pose.head.x = -8.0f;
    return pose;
}

Pose Laughing(double t) {
    Pose pose = Standing();
    HandsOnBelly(pose);
    float shake = std::fabs(Wave(t, 0.5));
    pose.torso.x = -8.0f + 5.0f * shake;
    pose.head.x = -15.0f + 4.0f * shake;
    pose.offset.y = 0.01f * shake;
    return pose;
}

// Fists up, throwing punches with each hand in turn.
Pose Fight(double t) {
    Pose pose = Standing();
    float p = Wave(t, 0.8);
    float right = std::max(0.0f, p), left = std::max(0.0f, -p);
    pose.arm[R] = Limb{-50.0f - 35.0f * right, -20.0f, 0.0f, -110.0f + 100.0f * right};
    pose.arm[L] = Limb{-50.0f - 35.0f * left, -20.0f, 0.0f, -110.0f + 100.0f * left};
    pose.torso.y = 18.0f * p;
    pose.torso.x = 8.0f;
    pose.leg[R].pitch = -12.0f;
    pose.leg[L].pitch = 10.0f;
    pose.offset.y = 0.02f * std::fabs(Wave(t, 0.4));
    return pose;
}

Limb MixLimb(const Limb& a, const Limb& b, float w) {
    auto mix = [w](float x, float y) { return x + (y - x) * w; };
    return {mix(a.pitch, b.pitch), mix(a.out, b.out), mix(a.yaw, b.yaw), mix(a.elbow, b.elbow)};
}

}  // namespace

FigurePose::Pose FigurePose::PoseFor(std::string_view state, double t) {
    struct Entry {
        std::string_view state;
        Pose (*pose)(double);
    };
    static const Entry kPoses[] = {
        {Const::ANIM_FITWALK, FitWalk},   {Const::ANIM_SICKWALK, SickWalk},
        {Const::ANIM_CUFFWALK, CuffWalk}, {Const::ANIM_FITIDLE1, FitIdle},
        {Const::ANIM_FITIDLE2, FitIdle2}, {Const::ANIM_FITIDLE3, FitIdle3},
        {Const::ANIM_FITIDLE4, FitIdle4}, {Const::ANIM_SICKIDLE, SickIdle},
        {Const::ANIM_COUGH, Cough},       {Const::ANIM_TREMBLE, Tremble},
        {Const::ANIM_DIZZY, Dizzy},       {Const::ANIM_CHESTHURT, ChestHurt},
        {Const::ANIM_REJECTED, Fever},    {Const::ANIM_BRIBING, Bribing},
        {Const::ANIM_CUFFIDLE, CuffIdle}, {Const::ANIM_APPROVED, Approved},
        {Const::ANIM_LAUGHING, Laughing}, {FightCue::kFightState, Fight},
    };
    for (const Entry& entry : kPoses)
        if (entry.state == state) return entry.pose(t);
    return Standing();
}

FigurePose::Pose FigurePose::Mix(const Pose& from, const Pose& to, float w) {
    Pose pose = to;
    pose.offset = glm::mix(from.offset, to.offset, w);
    pose.lean = glm::mix(from.lean, to.lean, w);
    pose.torso = glm::mix(from.torso, to.torso, w);
    pose.head = glm::mix(from.head, to.head, w);
    for (int i = 0; i < 2; ++i) {
        pose.arm[i] = MixLimb(from.arm[i], to.arm[i], w);
        pose.leg[i] = MixLimb(from.leg[i], to.leg[i], w);
    }
    return pose;
}

FigurePose::Pose FigurePose::Target(const engine::Animator* animator) {
    if (!animator || !animator->controller() || animator->currentState().empty()) return Standing();
    int index = animator->controller()->FindState(animator->currentState());
    double length = index >= 0 ? animator->controller()->state(index).duration() : 0.0;
    // Looping states count their passes in the normalised time, so this keeps running across loops.
    return PoseFor(animator->currentState(), animator->normalizedTime() * length);
}

engine::Animator* FigurePose::FindAnimator() {
    // Kept between frames: looking it up among the figure's components by type is most of a pose's cost.
    if (engine::Animator* known = animator_.get()) return known;
    engine::Animator* found = GetComponent<engine::Animator>();
    animator_ = found;
    return found;
}

void FigurePose::LateUpdate() {
    const engine::Animator* animator = FindAnimator();
    const std::string& state = animator ? animator->currentState() : state_;
    double dt = world().time().deltaTime;
    if (state != state_) {
        state_ = state;
        from_ = current_;
        sinceChange_ = 0.0;
    } else {
        sinceChange_ += dt;
    }
    Pose target = Target(animator);
    current_ = Mix(from_, target, Smooth(float(sinceChange_ / kBlend)));
    Apply(current_);
    AnimateEffects(target);
    Dress();
    HoldCuffs();
    FaceCamera();
}

void FigurePose::HoldCuffs() {
    engine::Object* ring = cuffs.get();
    engine::Object* right = hand[kRight].get();
    engine::Object* left = hand[kLeft].get();
    if (!ring || !right || !left || !ring->activeInHierarchy()) return;
    // Round both wrists, wherever the arms have put them.
    glm::vec3 a = right->transform().position(), b = left->transform().position();
    ring->transform().SetPosition((a + b) * 0.5f + glm::vec3(0.0f, 0.06f, 0.0f));
    glm::vec3 across = b - a;
    if (glm::dot(across, across) < 1e-8f) return;
    engine::Object* chest = torso.get();
    glm::vec3 up = chest ? chest->transform().up() : glm::vec3(0, 1, 0);
    ring->transform().SetRotation(
        engine::Transform::LookRotation(glm::normalize(glm::cross(across, up)), up));
}

void FigurePose::Apply(const Pose& pose) {
    auto set = [](const engine::Ref<engine::Object>& joint, const glm::vec3& euler) {
        if (engine::Object* object = joint.get()) object->transform().SetLocalEulerAngles(euler);
    };
    if (engine::Object* root = model.get()) {
        root->transform().SetLocalPosition(pose.offset);
        root->transform().SetLocalEulerAngles(pose.lean);
    }
    set(torso, pose.torso);
    set(head, pose.head);
    for (int i = 0; i < 2; ++i) {
        // The figure's right side is +x; "out" and twists mirror across it.
        float side = i == kRight ? 1.0f : -1.0f;
        const Limb& a = pose.arm[i];
        set(arm[i], {a.pitch, a.yaw * side, a.out * side});
        set(elbow[i], {a.elbow, 0.0f, 0.0f});
        const Limb& l = pose.leg[i];
        set(leg[i], {l.pitch, l.yaw * side, l.out * side});
    }
}

void FigurePose::AnimateEffects(const Pose& pose) {
    double t = world().time().time;
    if (engine::Object* stars = dizzyStars.get()) {
        // At the spot the particle manager's stars circle overhead; the figure's own would double them.
        bool show = pose.dizzy && !ParticleSetupAnimation::UnderDizzyStars(transform().position());
        if (stars->activeSelf() != show) stars->SetActive(show);
        if (show) stars->transform().SetLocalEulerAngles({0.0f, float(std::fmod(t * 220.0, 360.0)), 0.0f});
    }
    auto putAway = [](const engine::Ref<engine::Object>& effect, bool wanted) -> engine::Object* {
        engine::Object* object = effect.get();
        if (object && !wanted && object->activeSelf()) object->SetActive(false);
        return object && object->activeSelf() ? object : nullptr;
    };
    if (engine::Object* drops = putAway(sweat, pose.sweat)) {
        // Each drop runs down the temple and starts again, a third of a run behind the last.
        float i = 0.0f;
        for (engine::Object* drop : drops->children()) {
            float run = float(std::fmod(t * 0.9 + i / 3.0, 1.0));
            glm::vec3 at = drop->transform().localPosition();
            drop->transform().SetLocalPosition({at.x, 0.06f - 0.16f * run, at.z});
            drop->transform().SetLocalScale(glm::vec3(1.0f - 0.6f * run));
            i += 1.0f;
        }
    }
    // The marks buzz sideways with the shaking.
    if (engine::Object* lines = putAway(shiver, pose.shiver))
        lines->transform().SetLocalScale({1.0f + 0.08f * Wave(t, 0.1), 1.0f, 1.0f});
    if (engine::Object* swirl = putAway(queasy, pose.queasy)) {
        // Green bubbles rise off the head one after another and fade as they go.
        float i = 0.0f;
        for (engine::Object* bubble : swirl->children()) {
            float rise = float(std::fmod(t * 0.6 + i / 3.0, 1.0));
            glm::vec3 at = bubble->transform().localPosition();
            bubble->transform().SetLocalPosition({at.x, 0.22f * rise, at.z});
            bubble->transform().SetLocalScale(glm::vec3(0.5f + 0.7f * rise));
            i += 1.0f;
        }
    }
}

void FigurePose::Dress() {
    engine::MeshRenderer* source = body.get();
    if (!source) return;
    for (const auto& ref : limbs)
        if (engine::MeshRenderer* limb = ref.get(); limb && limb->materials != source->materials)
            limb->materials = source->materials;
}

void FigurePose::FaceCamera() {
    engine::Object* icon = bubble.get();
    if (!icon || !icon->activeInHierarchy()) return;
    const engine::Camera* viewer = world().Get<engine::Cameras>().Front();
    if (!viewer) return;
    // Facing the way the camera looks, so the bubble's front (its -z side) is what the camera sees.
    icon->transform().SetRotation(viewer->transform().rotation());
}

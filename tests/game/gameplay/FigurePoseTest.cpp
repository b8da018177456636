/*
 * Checks the postures that stand in for animation clips, from the numbers up to the built figure.
 * FigurePose::PoseFor turns a state name and a time into joint angles, so several tests compare
 * its results without a patient. The others build a figure, play a state, step frames and then
 * read the joints, materials and effect objects, because the component follows the animator frame
 * by frame and eases from one posture to the next. A seeded random source is placed in the world
 * before a figure is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ParticleManager.h"
#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/Character.h"
#include "gameplay/PatientPalette.h"
#include "scene/prefabs/EffectTemplates.h"
#include "scene/prefabs/FigurePose.h"
#include "scene/prefabs/PatientFigure.h"
#include "scene/stages/StageData.h"
#include "tests/game/GameFixture.h"

using Enums::SICKNESS;
using Pose = FigurePose::Pose;

namespace {

class FigurePoses : public GameFixture {
  protected:
    // A fixed seed makes random choices repeat from run to run.
    FigurePoses() { world->Emplace<engine::Random>(5u); }

    // The running count gives each figure built in a test its own index, starting at zero. One
    // frame is stepped before the figure is handed back, so its first update has already happened.
    Character& Figure(PatientData data = {}, glm::vec3 at = glm::vec3(0.0f)) {
        Character& patient = PatientFigure::Build(*world, nullptr, data, at, count++);
        Frames(1);
        return patient;
    }
    static FigurePose& PoseOf(Character& patient) { return *patient.GetComponent<FigurePose>(); }
    int count = 0;
};

// How far apart two postures are, in degrees summed over the joints (offsets in centimetres).
float Distance(const Pose& a, const Pose& b) {
    auto limb = [](const FigurePose::Limb& x, const FigurePose::Limb& y) {
        return std::fabs(x.pitch - y.pitch) + std::fabs(x.out - y.out) + std::fabs(x.yaw - y.yaw) +
               std::fabs(x.elbow - y.elbow);
    };
    auto vec = [](glm::vec3 x, glm::vec3 y) {
        return std::fabs(x.x - y.x) + std::fabs(x.y - y.y) + std::fabs(x.z - y.z);
    };
    // The factor of 100 brings offsets onto the scale of the angles: a shift of 0.1 adds 10, as
    // much as a joint turned by ten degrees.
    float d =
        vec(a.torso, b.torso) + vec(a.head, b.head) + vec(a.lean, b.lean) + 100.0f * vec(a.offset, b.offset);
    for (int i = 0; i < 2; ++i)
        d += limb(a.arm[i], b.arm[i]) + limb(a.leg[i], b.leg[i]);
    return d;
}

// The most a posture moves away from the standing pose over a few seconds.
float Reach(const std::string& state) {
    // A name that matches no state yields the standing pose, which serves as the zero point for
    // the distances.
    Pose rest = FigurePose::PoseFor("no such state", 0.0);
    float most = 0.0f;
    // The largest value over six seconds is kept, because a swinging gesture may pass close to the
    // standing pose at a single moment.
    for (double t = 0.0; t < 6.0; t += 0.05)
        most = std::max(most, Distance(FigurePose::PoseFor(state, t), rest));
    return most;
}

}  // namespace

TEST_F(FigurePoses, EveryStateThePatientCodePlaysHasAPostureOfItsOwn) {
    for (const char* state : Character::AnimationStates())
        EXPECT_GT(Reach(state), 5.0f) << state << " looks like standing still";
    // Symptoms that look alike on paper must not look alike on screen.
    const char* symptoms[] = {Const::ANIM_SICKIDLE, Const::ANIM_COUGH,     Const::ANIM_TREMBLE,
                              Const::ANIM_DIZZY,    Const::ANIM_CHESTHURT, Const::ANIM_REJECTED};
    for (const char* a : symptoms)
        for (const char* b : symptoms)
            if (std::string(a) < b) {
                EXPECT_GT(Distance(FigurePose::PoseFor(a, 0.3), FigurePose::PoseFor(b, 0.3)), 30.0f)
                    << a << " / " << b;
            }
}

// A healthy patient's gestures keep the hands off the mouth and the chest, where a cough and a
// hurting heart put them, so a fit patient is never taken for a sick one.
TEST_F(FigurePoses, HealthyIdlesKeepTheHandsOffTheMouthAndTheChest) {
    Character& patient = Figure();
    FigurePose& pose = PoseOf(patient);
    // Plays a state and returns the smallest distance that either hand comes to the mouth or the
    // chest, over all sampled frames.
    auto closest = [&](const char* state) {
        patient.Anim()->Play(state);
        Frames(30);  // out of the last state's posture, which takes FigurePose::kBlend
        float nearest = 1e9f;
        for (int i = 0; i < 330; ++i) {  // 5.5 s: a whole cycle of the slowest idle
            Frames(1);
            // Both points are given in the space of the head and the torso and turned into world
            // positions on each frame, so they follow a nod or a lean.
            const glm::vec3 mouth = pose.head->transform().TransformPoint({0.0f, 0.09f, 0.2f});
            const glm::vec3 chest = pose.torso->transform().TransformPoint({0.0f, 0.36f, 0.14f});
            for (const auto& hand : pose.hand) {
                const glm::vec3 at = hand->transform().position();
                nearest = std::min({nearest, glm::distance(at, mouth), glm::distance(at, chest)});
            }
        }
        return nearest;
    };
    // The limit is used in both directions. The two symptoms must come closer than this, which
    // proves that the measured points lie where those hands go; without that, the idles could pass
    // against misplaced points.
    constexpr float kApart = 0.22f;
    for (const char* symptom : {Const::ANIM_COUGH, Const::ANIM_CHESTHURT})
        EXPECT_LT(closest(symptom), kApart) << symptom << " brings a hand there";
    for (const char* idle :
         {Const::ANIM_FITIDLE1, Const::ANIM_FITIDLE2, Const::ANIM_FITIDLE3, Const::ANIM_FITIDLE4})
        EXPECT_GE(closest(idle), kApart) << idle;
}

TEST_F(FigurePoses, AWalkSwingsTheLegsAgainstEachOtherAndTheArmsAgainstTheLegs) {
    for (const char* walk : {Const::ANIM_FITWALK, Const::ANIM_SICKWALK, Const::ANIM_CUFFWALK}) {
        bool swung = false;
        for (double t = 0.0; t < 2.0; t += 0.05) {
            Pose pose = FigurePose::PoseFor(walk, t);
            const auto& right = pose.leg[FigurePose::kRight];
            const auto& left = pose.leg[FigurePose::kLeft];
            EXPECT_NEAR(right.pitch, -left.pitch, 1e-4f) << walk << " at " << t;
            // Mirrored legs alone would also hold for legs that never move, since zero equals
            // minus zero, so at least one sample must swing past ten degrees.
            swung |= std::fabs(right.pitch) > 10.0f;
        }
        EXPECT_TRUE(swung) << walk;
    }
    Pose stride = FigurePose::PoseFor(Const::ANIM_FITWALK, 0.9 / 4);
    // A negative product means that leg and arm on the same side point opposite ways: 20 times -15
    // gives -300, while 20 times 15 would fail.
    EXPECT_LT(stride.leg[FigurePose::kRight].pitch * stride.arm[FigurePose::kRight].pitch, 0.0f);
}

TEST_F(FigurePoses, ANewStateIsEasedIntoNotJumpedTo) {
    Character& patient = Figure();
    FigurePose& pose = PoseOf(patient);
    patient.Anim()->Play(Const::ANIM_CHESTHURT);
    Frames(1);
    Pose target = FigurePose::PoseFor(Const::ANIM_CHESTHURT, patient.Anim()->stateTime());
    float gap = Distance(pose.current(), target);
    EXPECT_GT(gap, 10.0f) << "one frame in, the figure is still on its way";
    // Converts the blend time to frames at 60 per second and adds two to spare; a blend of 0.25
    // seconds would give 17 frames.
    Frames(int(FigurePose::kBlend * 60) + 2);
    target = FigurePose::PoseFor(Const::ANIM_CHESTHURT, patient.Anim()->normalizedTime() * 1.2);
    EXPECT_LT(Distance(pose.current(), target), 0.5f);
    // The joints really carry the posture.
    EXPECT_NEAR(pose.torso->transform().localEulerAngles().x, pose.current().torso.x, 0.01f);
}

TEST_F(FigurePoses, EveryPartWearsTheBodysMaterialsSoTheSkinColourShowsOnTheFace) {
    PatientData data;
    data.skinColor = Enums::SKINCOLOR::SKIN_GREEN;
    Character& patient = Figure(data);
    Frames(1);
    FigurePose& pose = PoseOf(patient);
    // Without this check an empty list would let the loops below pass having compared nothing.
    ASSERT_FALSE(pose.limbs.empty());
    // A reference, not a copy. Slot 0 carries the skin, and the limbs must match the whole list,
    // not just that slot.
    const auto& slots = patient.characterMesh->materials;
    EXPECT_EQ(slots[0], PatientPalette::Skin(nullptr, Enums::SKINCOLOR::SKIN_GREEN));
    for (const auto& limb : pose.limbs)
        EXPECT_EQ(limb->materials, slots) << limb->object().name();
    // A change later on (a new outfit) reaches the limbs on the next frame.
    patient.ChangeMaterial();
    Frames(1);
    for (const auto& limb : pose.limbs)
        EXPECT_EQ(limb->materials, patient.characterMesh->materials) << limb->object().name();
}

// Each symptom calls its effect from its animation: the particle manager's dizzy stars over the spot
// (the figure's own stars only for a dizzy patient still in the line, so the two never double up),
// and the figure's own sweat, shiver and queasy bubbles.
TEST_F(FigurePoses, SymptomsCallTheirEffectsAndOnlyThenAndEveryEventIsHandled) {
    // One row holds a sickness, where the patient stands, and which of five effects must appear
    // within two seconds. The two dizzy rows mirror each other: at the spot the separate effect
    // shows and the figure's own stars stay off, in the line it is the other way round.
    struct Case {
        SICKNESS sickness;
        bool inLine;
        bool stars, dizzyEffect, sweat, shiver, queasy;
    };
    const Case cases[] = {{SICKNESS::IS_DIZZY, false, false, true, false, false, false},
                          {SICKNESS::IS_DIZZY, true, true, false, false, false, false},
                          {SICKNESS::IS_FEVER, false, false, false, true, false, false},
                          {SICKNESS::IS_TREMBLE, false, false, false, false, true, false},
                          {SICKNESS::IS_COUGH, false, false, false, false, false, false},
                          {SICKNESS::NONE, false, false, false, false, false, true}};
    world->CreateObject("ParticleManager").AddComponent<ParticleManager>();
    // The manager and the effect templates are in place before any patient is built, so a
    // symptom's event finds them when it fires.
    EffectTemplates::RegisterAll(world->Get<engine::Resources>());
    for (const Case& c : cases) {
        engine::LogCapture log;
        PatientData data;
        // Set for the row without a sickness too: being sick with no named symptom is what brings
        // up the queasy bubbles.
        data.isSick = true;
        data.sickness = c.sickness;
        Character& patient = Figure(data, c.inLine ? glm::vec3(0.0f, 0.0f, 2.4f) : glm::vec3(0.0f));
        FigurePose& pose = PoseOf(patient);
        bool stars = false, dizzyEffect = false, sweat = false, shiver = false, queasy = false;
        // Effects come and go with the animation, so each flag latches over 120 frames instead of
        // being read once at the end.
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            stars |= pose.dizzyStars->activeSelf();
            sweat |= pose.sweat->activeSelf();
            shiver |= pose.shiver->activeSelf();
            queasy |= pose.queasy->activeSelf();
            // This effect is a root object of its own, not part of the figure, so it is looked for
            // by name and skipped once destroyed.
            for (engine::Object* root : world->roots())
                dizzyEffect |= root->name() == "Dizzy" && !root->destroyed();
        }
        const std::string state = patient.Anim()->currentState() + (c.inLine ? " in line" : " at the spot");
        EXPECT_EQ(stars, c.stars) << state;
        EXPECT_EQ(dizzyEffect, c.dizzyEffect) << state;
        EXPECT_EQ(sweat, c.sweat) << state;
        EXPECT_EQ(shiver, c.shiver) << state;
        EXPECT_EQ(queasy, c.queasy) << state;
        EXPECT_FALSE(log.Contains("nothing handles event")) << state;
        // The patient goes first, so no new stars are started during the wait; stars left over
        // would be counted against the next row, which expects none.
        world->Destroy(patient.object());
        Frames(300);  // the last spell of stars runs out
    }
}

// A state's own effect goes away with the state: shown by the event, put away by the next posture.
TEST_F(FigurePoses, ASymptomsEffectGoesWhenTheStateChanges) {
    PatientData data;
    data.isSick = true;
    data.sickness = SICKNESS::IS_TREMBLE;
    Character& patient = Figure(data);
    Frames(10);
    // The effect has to be showing at this point, or its absence after the change would prove
    // nothing.
    ASSERT_TRUE(PoseOf(patient).shiver->activeSelf());
    patient.AnimationController(Enums::DO_STATUS::WALK);
    Frames(2);
    EXPECT_FALSE(PoseOf(patient).shiver->activeSelf());
}

TEST_F(FigurePoses, TheHandcuffsStayRoundTheWristsAndTheBubbleFacesTheCamera) {
    engine::Object& viewer = world->CreateObject("Camera");
    viewer.transform().SetPosition({0.0f, 1.4f, -5.0f});
    // The tilt matters: a bubble that merely kept a level heading would be seven degrees off the
    // camera's direction.
    viewer.transform().SetEulerAngles({7.0f, 0.0f, 0.0f});
    viewer.AddComponent<engine::Camera>();
    Character& patient = Figure();
    FigurePose& pose = PoseOf(patient);
    patient.HandCuff()->SetActive(true);
    patient.Anim()->Play(Const::ANIM_CUFFWALK);
    patient.SetEmoticon(0);
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // The cuffs are measured against the midpoint between the hands, on each of 40 frames of
        // the walk, so a lag behind the swinging arms shows up as well.
        glm::vec3 wrists =
            (pose.hand[0]->transform().position() + pose.hand[1]->transform().position()) * 0.5f;
        EXPECT_LT(glm::distance(patient.HandCuff()->transform().position(), wrists), 0.1f);
    }
    // The bubble faces the viewer when its forward axis runs the same way as the camera's, not
    // against it.
    glm::vec3 facing = pose.bubble->transform().forward();
    EXPECT_GT(glm::dot(facing, viewer.transform().forward()), 0.99f);
}

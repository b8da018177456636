#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/anim/AnimatorController.h"

namespace engine {
class Object;
class World;
}  // namespace engine

class Character;
struct PatientData;

// A patient's figure made of primitives, jointed at the hips, waist, neck, shoulders and elbows so
// FigurePose can act out every state. The torso's renderer carries the body's seven material slots
// (skin, two clothing colours, trousers, hair, eyes, shoes) and the other parts follow it. Around it:
// the face mask; hair, hats and glasses variants, all hidden at first; the moustache; the emotion
// bubble with its two icons; the success sparkle; the money pouch in the right hand and the handcuffs;
// dizzy stars, sweat drops, shiver lines and the spot a cough comes from.
class PatientFigure {
  public:
    PatientFigure() = delete;

    static Character& Build(engine::World& world, engine::Object* parent, const PatientData& data,
                            const glm::vec3& position, int line);

    // Every patient state the game plays, plus the content's own "Fight"; parameter "isDone".
    static std::shared_ptr<const engine::AnimatorController> Controller();
    static std::shared_ptr<const engine::AnimatorController> BubbleController();
};

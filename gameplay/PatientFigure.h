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

// A patient's figure made of primitives: a body whose seven material slots are skin, two clothing
// colours, trousers, hair, eyes and shoes; a face mask; the emotion bubble with its two icons; the
// success sparkle, money pouch and handcuffs; and the accessory variants, all hidden at first. The
// body sits on a child "Model" so the animator can sway it while tweens walk the patient around.
class PatientFigure {
  public:
    PatientFigure() = delete;

    static Character& Build(engine::World& world, engine::Object* parent, const PatientData& data,
                            const glm::vec3& position, int line);

    // Every patient state the game plays, plus the content's own "Fight"; parameter "isDone".
    static std::shared_ptr<const engine::AnimatorController> Controller();
    static std::shared_ptr<const engine::AnimatorController> BubbleController();
};

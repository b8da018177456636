#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "gameplay/BodyPart.h"

class Equipment;

// Attaches equipment pieces to the named body parts of a figure. Entry points for the content: the
// game itself never dresses patients this way.
class CharacterEquipment : public engine::Component {
  public:
    std::vector<engine::Ref<BodyPart>> parts;
    engine::Ref<engine::Animator> animator;
    std::map<std::string, BodyPart::BODY_PART> equippedItems;

    // Puts `equipment` on every body part it belongs on, replacing what was there.
    void ChangeEquipment(Equipment& equipment);
    // Instantiates "Prefabs/Items/<name>" and wears it, if it is a piece of equipment.
    void LoadEquipment(std::string_view name);
    // The object names of what is worn, without "(Clone)", in body-part order.
    std::vector<std::string> GetAllEquiped() const;

  protected:
    void Start() override;
};

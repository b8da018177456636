/*
 * Hangs equipment objects on the body parts collected at start. LoadEquipment turns a template
 * into an object and hands it to ChangeEquipment, which records it on each matching part;
 * GetAllEquiped reads those records back as names. All of it works from the one list of parts.
 */
#include "gameplay/CharacterEquipment.h"

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/World.h"
#include "gameplay/Equipment.h"

void CharacterEquipment::Start() {
    parts.clear();
    for (BodyPart* part : object().GetComponentsInChildren<BodyPart>(true))
        parts.emplace_back(part);
    animator = object().GetComponent<engine::Animator>();
}

void CharacterEquipment::ChangeEquipment(Equipment& equipment) {
    for (const auto& ref : parts) {
        BodyPart* part = ref.get();
        if (!part || part->part != equipment.part) continue;
        Equipment* old = part->equipment.get();
        // Putting on the piece this part already wears must not destroy it, hence the second test.
        if (old && old != &equipment) world().Destroy(old->object());
        equipment.object().SetParent(&part->object(), false);
        // Reset after SetParent, because local values are relative to the new parent; a quaternion
        // of (1, 0, 0, 0) has w first and means no rotation.
        equipment.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        equipment.transform().SetLocalPosition(glm::vec3(0.0f));
        part->equipment = &equipment;
    }
}

void CharacterEquipment::LoadEquipment(std::string_view name) {
    auto factory =
        world().Get<engine::Resources>().LoadTemplate(std::string(Const::ITEM_PATH) + std::string(name));
    if (!factory) return;
    engine::Object& piece = world().Instantiate(*factory);
    piece.SetName(std::string(name) + "(Clone)");
    if (Equipment* equipment = piece.GetComponent<Equipment>())
        ChangeEquipment(*equipment);
    else
        world().Destroy(piece);
}

std::vector<std::string> CharacterEquipment::GetAllEquiped() const {
    std::vector<std::string> names;
    for (const auto& ref : parts) {
        BodyPart* part = ref.get();
        Equipment* equipment = part ? part->equipment.get() : nullptr;
        if (!equipment) continue;
        std::string name = equipment->object().name();
        // Seven is the length of "(Clone)", so "Hat(Clone)" is listed as "Hat".
        if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
        names.push_back(std::move(name));
    }
    return names;
}

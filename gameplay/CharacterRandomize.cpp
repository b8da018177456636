#include "gameplay/CharacterRandomize.h"

#include "gameplay/Character.h"

namespace {

void HideAll(const std::vector<engine::Ref<engine::Object>>& list) {
    for (const auto& item : list)
        if (engine::Object* o = item.get()) o->SetActive(false);
}

}  // namespace

// Dressing already at start, not only on the first frame's update: the level controller fills the
// board with the first patient before any update has run, and that card needs the patient's photo.
void CharacterRandomize::Start() {
    Dress();
}

void CharacterRandomize::Update() {
    Dress();
}

void CharacterRandomize::Dress() {
    if (!isUpdate) return;
    if (!chara) chara = object().GetComponent<Character>();
    Character* patient = chara.get();
    if (!patient) return;
    HideAll(patient->hair);
    HideAll(patient->hats);
    HideAll(patient->glasses);
    if (engine::Object* mustache = patient->mustache.get()) mustache->SetActive(false);
    patient->AccRandomize();
    patient->ChangeMaterial();
    isUpdate = false;
}

#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Character;

// Dresses its patient once at random: accessories, clothing colours and the matching ID photo.
class CharacterRandomize : public engine::Component {
  public:
    engine::Ref<Character> chara;
    bool isUpdate = true;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Dress();
};

#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "room/SkinDetail.h"

namespace engine {
class Animator;
class Button;
class Text;
}  // namespace engine
class ScrollSnapping;

// The shop screen over the doctor's room. Two modes share the room: the room view (the camera shows
// the whole room and may be turned) and the shop view (the category carousel, with the camera on the
// category on show). A variant is bought with money, then equipped, which changes the room and is
// saved at once. From here the player goes back to the menu or on to the next stage.
class UIShop : public engine::Component {
  public:
    static constexpr int kCategories = 11;
    static constexpr int kAccessory = 0;
    static constexpr double kButtonSeconds = 0.3;
    static constexpr const char* kEquip = "Equip";
    static constexpr const char* kEquipped = "Equipped";

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> backHome;
    engine::Ref<engine::Button> viewHome;
    engine::Ref<engine::Button> viewShop;
    engine::Ref<engine::Button> play;
    std::vector<SkinDetail> skinDetails;
    engine::Ref<engine::Text> money;
    engine::Ref<ScrollSnapping> scrollSnap;
    // Per category, the variant this screen last marked as equipped.
    std::array<int32_t, kCategories> tempType{};

    // Once, after the screen has been built.
    void Init();
    // The six buttons of category `id`.
    void LoadButton(int id);
    // Every entry into the shop state: the room view, with the buttons to open the shop and to play.
    void EnableUIShop();
    // The money line, and which buy buttons the money reaches.
    void CheckSkin();
    // Buys variant `type` of category `obj`, if it is not owned and the money reaches its price.
    void BuySkin(int obj, int type);
    // Equips an owned variant: the room shows it and the choice is saved.
    void EquipSkin(int obj, int type);
    // True: the room view; false: the shop view.
    void ViewHome(bool act);
    void Play();
    void Home();

  private:
    SkinDetail* Detail(int obj);
    static bool Owned(int obj, int type);
    void MarkEquip(int obj, int type, bool equipped);
    void ScaleTo(const engine::Ref<engine::Button>& button, float scale, double delay);
    void SetScale(const engine::Ref<engine::Button>& button, float scale);
    void StopTweens(const engine::Ref<engine::Button>& button);
};

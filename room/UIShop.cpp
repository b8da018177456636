/*
 * Runs the shop screen: wires its buttons once, then switches between looking at the room and
 * browsing what is for sale. A purchase marks the variant as owned in the game manager, takes the
 * money and uncovers the equip button; equipping is a separate press that goes through the room,
 * which stores the choice. Ownership and money are read from the game manager at each check, while
 * tempType remembers which button to release at the next equip. Init comes first, since it
 * attaches the listeners and fills tempType; EnableUIShop then restores the button scales that
 * Play leaves at zero.
 */
#include "room/UIShop.h"

#include <string>

#include "core/GameManager.h"
#include "core/KOZ.h"
#include "engine/anim/Animator.h"
#include "engine/platform/PrefCommit.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "room/DoctorScript.h"
#include "room/ScrollSnapping.h"
#include "room/SettingRoom.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

namespace {

bool ValidVariant(int type) {
    return type >= 0 && type < SkinDetail::kVariants;
}

// The listener holds a Ref and looks it up at each press, so a press does nothing once the Ref
// yields null. A button that is not set is skipped.
void Bind(const engine::Ref<engine::Button>& button, engine::Ref<UIShop> shop, void (*action)(UIShop&)) {
    if (!button) return;
    button->onClick.AddListener([shop, action] {
        if (UIShop* self = shop.get()) action(*self);
    });
}

}  // namespace

void UIShop::Init() {
    tempType.fill(0);
    if (!anim) anim = GetComponent<engine::Animator>();
    engine::Ref<UIShop> self(this);
    Bind(backHome, self, [](UIShop& shop) { shop.Home(); });

    // Handlers go first: LoadButton leaves the equip buttons pressable, and the marking below then
    // disables the equipped one.
    for (int id = 0; id < int(skinDetails.size()); ++id)
        LoadButton(id);

    GameManager* game = GameManager::Instance();
    for (int i = 0; i < int(skinDetails.size()) && i < kCategories; ++i) {
        SkinDetail& detail = skinDetails[size_t(i)];
        for (int j = 0; j < SkinDetail::kVariants; ++j) {
            if (detail.buySkin[size_t(j)]) detail.buySkin[size_t(j)]->object().SetActive(!Owned(i, j));
            MarkEquip(i, j, false);
        }
        int equipped = game ? game->Equip()[size_t(i)] : 0;
        // The accessory row may own nothing at all; then no button claims to be equipped, and the
        // saved default of variant 0 only shows once that accessory has been bought.
        if (i != kAccessory || Owned(i, equipped)) MarkEquip(i, equipped, true);
        // Recorded even when the accessory is not owned; releasing a button that was never marked
        // just leaves it at Equip.
        tempType[size_t(i)] = equipped;
    }

    Bind(viewHome, self, [](UIShop& shop) { shop.ViewHome(true); });
    Bind(viewShop, self, [](UIShop& shop) { shop.ViewHome(false); });
    Bind(play, self, [](UIShop& shop) { shop.Play(); });
}

// The listeners capture id and j by value, so each keeps its own pair. Each call adds listeners,
// so a second call for the same category would make one press act twice.
void UIShop::LoadButton(int id) {
    SkinDetail* detail = Detail(id);
    if (!detail) return;
    engine::Ref<UIShop> self(this);
    for (int j = 0; j < SkinDetail::kVariants; ++j) {
        if (auto& equip = detail->equipSkin[size_t(j)]) {
            equip->onClick.AddListener([self, id, j] {
                if (self) self->EquipSkin(id, j);
            });
        }
        if (auto& buy = detail->buySkin[size_t(j)]) {
            buy->onClick.AddListener([self, id, j] {
                if (self) self->BuySkin(id, j);
            });
        }
    }
    for (auto& equip : detail->equipSkin)
        if (equip) equip->SetInteractable(true);
}

void UIShop::EnableUIShop() {
    // Running tweens are stopped first; one left over from the last visit would keep writing over
    // the scales set here.
    for (const auto* button : {&viewHome, &viewShop, &play, &backHome})
        StopTweens(*button);
    SetScale(viewHome, 0.0f);
    SetScale(viewShop, 0.0f);
    SetScale(play, 0.0f);
    // Play shrinks this button too, and it gets no tween below, so its full size is restored
    // directly.
    SetScale(backHome, 1.0f);

    CheckSkin();

    if (GameManager* game = GameManager::Instance()) {
        if (DoctorScript* doctor = game->doctorMainMenu.get()) doctor->object().SetActive(false);
        if (engine::Object* camera = game->mainmenuCamera.get()) camera->SetActive(false);
        if (SettingRoom* room = game->scriptRoom.get())
            if (engine::Object* camera = room->cam.get()) camera->SetActive(true);
    }

    ScaleTo(viewHome, 0.0f, 0.0);
    ScaleTo(viewShop, 1.0f, 0.0);
    ScaleTo(play, 1.0f, 0.0);
}

// Prices are walked by entry, not by variant, so a free variant 0 is left alone. With prices 4000
// and 9500 and 5000 in the wallet, entry 0 makes variant 1 pressable with "$4000", while entry 1
// disables variant 2 with "NEED $9500".
void UIShop::CheckSkin() {
    GameManager* game = GameManager::Instance();
    int32_t wallet = game ? game->Money() : 0;
    if (money) money->SetText(std::to_string(wallet));
    for (const SkinDetail& detail : skinDetails) {
        for (size_t j = 0; j < detail.price.size(); ++j) {
            int variant = detail.VariantOfPrice(j);
            if (!ValidVariant(variant)) continue;
            engine::Button* buy = detail.buySkin[size_t(variant)].get();
            if (!buy) continue;
            const bool affordable = wallet >= detail.price[j];
            buy->SetInteractable(affordable);
            if (engine::Text* caption = buy->object().GetComponentInChildren<engine::Text>(true))
                caption->SetText(SkinDetail::PriceCaption(detail.price[j], affordable));
        }
    }
}

void UIShop::BuySkin(int obj, int type) {
    SkinDetail* detail = Detail(obj);
    GameManager* game = GameManager::Instance();
    std::optional<int32_t> price = detail ? detail->PriceOf(type) : std::nullopt;
    // The buy button is the only way in and the money check makes it pressable; a call from
    // anywhere else meets the same conditions here, so the money can never go below zero.
    if (!game || !price || Owned(obj, type) || game->Money() < *price) {
        KOZ::LogWarning("Shop: variant " + std::to_string(type) + " of category " + std::to_string(obj) +
                        " cannot be bought now");
        return;
    }
    UiFeedback::LightHaptic();
    UiFeedback::Sound(Enums::SFX::ACCEPT);
    {
        // The item and its price reach the disk together.
        const engine::PrefCommit commit(engine::Preferences::Current());
        game->Skin()[size_t(obj)][size_t(type)] = true;
        game->SaveSkin();
        game->Spend(*price);
    }
    if (const auto& buy = detail->buySkin[size_t(type)]) buy->object().SetActive(false);
    // The wallet has shrunk, so other variants may have just gone out of reach.
    CheckSkin();
}

void UIShop::EquipSkin(int obj, int type) {
    SkinDetail* detail = Detail(obj);
    // Equipping is for what the player owns; the layout keeps the button covered until then, and a
    // call from anywhere else is held to the same rule.
    if (!detail || !Owned(obj, type)) {
        KOZ::LogWarning("Shop: variant " + std::to_string(type) + " of category " + std::to_string(obj) +
                        " is not owned and cannot be equipped");
        return;
    }
    // Release before marking: if the variant already equipped is chosen again, the later call wins
    // and its button still reads Equipped. The ownership check above has already bounded obj for
    // tempType.
    MarkEquip(obj, tempType[size_t(obj)], false);
    UiFeedback::LightHaptic();
    UiFeedback::Sound(Enums::SFX::ACCEPT);
    if (GameManager* game = GameManager::Instance())
        if (SettingRoom* room = game->scriptRoom.get()) room->SetItem(obj, type);
    MarkEquip(obj, type, true);
    tempType[size_t(obj)] = type;
}

void UIShop::ViewHome(bool act) {
    UiFeedback::Accept();
    // A delayed tween from the previous switch may still be waiting, for up to 0.6 seconds, and
    // would undo the new mode's scales when the player switches back quickly.
    for (const auto* button : {&viewHome, &viewShop, &play})
        StopTweens(*button);
    if (act) {
        if (GameManager* game = GameManager::Instance())
            if (SettingRoom* room = game->scriptRoom.get()) room->ViewHome();
        ScaleTo(viewHome, 0.0f, 0.0);
        ScaleTo(viewShop, 1.0f, 0.6);
        ScaleTo(play, 1.0f, 0.5);
        if (anim) anim->Play("Close");
        return;
    }
    ScaleTo(viewHome, 1.0f, 0.0);
    ScaleTo(viewShop, 0.0f, 0.1);
    ScaleTo(play, 0.0f, 0.0);
    if (scrollSnap) scrollSnap->CheckPage();
    if (anim) anim->Play("Enter");
}

void UIShop::Play() {
    UiFeedback::Accept();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0.0f, true, false);
    ScaleTo(viewShop, 0.0f, 0.0);
    ScaleTo(play, 0.0f, 0.0);
    ScaleTo(backHome, 0.0f, 0.0);
}

void UIShop::Home() {
    UiFeedback::LightHaptic();
    UiFeedback::Sound(Enums::SFX::ACCEPT);
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(Enums::UISTATE::MENU, 0.0f);
}

// Points into skinDetails, so the result is good only until that vector is resized.
SkinDetail* UIShop::Detail(int obj) {
    return obj >= 0 && size_t(obj) < skinDetails.size() ? &skinDetails[size_t(obj)] : nullptr;
}

// Checks the bounds before indexing the saved grid, so callers may pass unchecked numbers; without
// a game manager nothing counts as owned.
bool UIShop::Owned(int obj, int type) {
    GameManager* game = GameManager::Instance();
    return game && obj >= 0 && obj < kCategories && ValidVariant(type) &&
           game->Skin()[size_t(obj)][size_t(type)];
}

// The equipped variant's button is the one that cannot be pressed. Numbers out of range are
// ignored, so a saved value can be passed in unchecked.
void UIShop::MarkEquip(int obj, int type, bool equipped) {
    SkinDetail* detail = Detail(obj);
    if (!detail || !ValidVariant(type)) return;
    if (const auto& button = detail->equipSkin[size_t(type)]) button->SetInteractable(!equipped);
    if (const auto& label = detail->equipText[size_t(type)]) label->SetText(equipped ? kEquipped : kEquip);
}

void UIShop::StopTweens(const engine::Ref<engine::Button>& button) {
    if (button) world().Get<engine::TweenEngine>().KillTweens(button->object());
}

void UIShop::SetScale(const engine::Ref<engine::Button>& button, float scale) {
    if (button) button->transform().SetLocalScale(glm::vec3(scale));
}

void UIShop::ScaleTo(const engine::Ref<engine::Button>& button, float scale, double delay) {
    if (!button) return;
    world()
        .Get<engine::TweenEngine>()
        .Scale(button->transform(), scale, kButtonSeconds)
        .SetEase(engine::Ease::Linear)
        .SetDelay(delay);
}

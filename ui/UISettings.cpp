/*
 * Wires the three switches of the settings screen to sound, music and vibration. A toggle's change
 * goes to its own handler, which slides the knob, gives feedback, applies the value and reports
 * it. Start-up drives the same handlers by setting the toggles from the saved values, so they must
 * be bound first; Flipped tells the two cases apart by whether the screen is showing, and silences
 * feedback and reports at start-up.
 */
#include "ui/UISettings.h"

#include "content/AudioManager.h"
#include "content/Haptics.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "services/SDKController.h"
#include "ui/UIManager.h"
#include "ui/UiAnalytics.h"
#include "ui/UiFeedback.h"

void UISettings::Init() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (accept) accept->onClick.AddListener([this] { Accept(); });
    if (moreGames) {
        const SDKController* sdk = SDKController::Instance();
        moreGames->object().SetActive(sdk && sdk->crossPromotionOn());
        moreGames->onClick.AddListener([this] { MoreGames(); });
    }
    // The index ties a handler to its entry in toggleData, and the saved values below follow the
    // same order; a switch missing from the layout is skipped.
    auto bind = [this](size_t index, void (UISettings::*handler)(bool)) {
        if (engine::Toggle* toggle = toggleData[index].toggle.get())
            toggle->onValueChanged.AddListener([this, handler](bool on) { (this->*handler)(on); });
    };
    bind(0, &UISettings::Sound);
    bind(1, &UISettings::Music);
    bind(2, &UISettings::Vibrate);

    GameManager* game = GameManager::Instance();
    if (!game) return;
    // All three values are read before the first switch moves, because setting a switch can run
    // its handler, and Vibrate writes back to the game manager.
    const bool saved[] = {game->Sound(), game->BGM(), game->Vibrate()};
    for (size_t i = 0; i < toggleData.size(); ++i)
        if (toggleData[i].toggle) toggleData[i].toggle->SetIsOn(saved[i]);
}

void UISettings::Accept() {
    UiFeedback::LightHaptic();
    UiFeedback::Sound(Enums::SFX::ACCEPT);
    if (anim) anim->Play("Close");
    // The menu state is asked for with half a second's delay, which leaves the closing animation
    // time to be seen.
    if (UIManager* ui = UIManager::Instance()) ui->UIState(Enums::UISTATE::MENU, kCloseDelay);
}

void UISettings::MoreGames() {
    UiFeedback::Accept();
    if (SDKController* sdk = SDKController::Instance()) sdk->ShowCPVideo();
}

void UISettings::Sound(bool active) {
    Slide(toggleData[0], active);
    Feedback();
    if (AudioManager* audio = AudioManager::Instance()) audio->MuteSound(!active);
    Report("SFX", active);
}

void UISettings::Music(bool active) {
    Slide(toggleData[1], active);
    Feedback();
    if (AudioManager* audio = AudioManager::Instance()) audio->MuteBGM(active);
    Report("BGM", active);
}

void UISettings::Vibrate(bool active) {
    Slide(toggleData[2], active);
    Feedback();
    if (GameManager* game = GameManager::Instance()) game->Vibrate(active);
    Haptics::SetHapticsActive(active);
    Report("Vibrate", active);
}

// At start-up the switches are brought to the saved settings unseen: a player who turned vibration
// or music off must not get a pulse or a click at every launch for it, and the dashboards must not
// count a launch as a change of mind.
bool UISettings::Flipped() const {
    return object().activeInHierarchy();
}

void UISettings::Feedback() {
    if (!Flipped()) return;
    UiFeedback::LightHaptic();
    UiFeedback::Sound(Enums::SFX::ACCEPT);
}

void UISettings::Report(const char* event, bool active) const {
    if (Flipped()) UiAnalytics::Report(event, event, active ? "1" : "0");
}

void UISettings::Slide(const ToggleData& data, bool active) {
    auto& tweens = world().Get<engine::TweenEngine>();
    if (engine::RectTransform* knob = data.handle.get()) {
        // Starting from the current position keeps y and z, so the knob moves only sideways: to
        // 21.3 when on, to -21.3 when off.
        glm::vec3 to = knob->transform().localPosition();
        to.x = active ? kKnobX : -kKnobX;
        tweens.LocalMove(knob->transform(), to, kSwitchTween);
    }
    if (engine::Image* on = data.bgOn.get())
        tweens.To([on] { return on->alpha(); }, [on](float a) { on->SetAlpha(a); }, active ? 1.0f : 0.0f,
                  kSwitchTween, *on);
}

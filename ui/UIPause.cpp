#include "ui/UIPause.h"

#include <string>

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/UIGameplay.h"
#include "ui/UIManager.h"
#include "ui/UISettings.h"
#include "ui/UiFeedback.h"

namespace {

constexpr const char* kSwitchNames[] = {"SOUND", "MUSIC", "VIBRATION"};

engine::Toggle* SettingsSwitch(size_t index) {
    UIManager* ui = UIManager::Instance();
    UISettings* screen = ui ? ui->uiSettings.get() : nullptr;
    return screen && index < screen->toggleData.size() ? screen->toggleData[index].toggle.get() : nullptr;
}

}  // namespace

void UIPause::Awake() {
    if (resume) resume->onClick.AddListener([this] { Resume(); });
    if (settings) settings->onClick.AddListener([this] { Settings(); });
    if (home) home->onClick.AddListener([this] { Home(); });
    for (size_t i = 0; i < switchButtons.size(); ++i)
        if (switchButtons[i]) switchButtons[i]->onClick.AddListener([this, i] { Flip(i); });
}

bool UIPause::IsOpen() const {
    return panel && panel->activeSelf();
}

bool UIPause::CanOpen() const {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->currState != Enums::UISTATE::INGAME || !object().activeInHierarchy()) return false;
    if (ui->transition && ui->transition->activeInHierarchy()) return false;
    return !IsOpen();
}

void UIPause::Open() {
    if (!CanOpen()) return;
    UiFeedback::Accept();
    Show();
}

void UIPause::Show() {
    engine::Time& time = world().time();
    // A stage never stands still of itself: a clock already stopped is the application's own pause,
    // and Resume must not bring that back once the application has let go.
    heldScale_ = time.timeScale > 0.0 ? time.timeScale : 1.0;
    time.timeScale = 0.0;
    if (switches) switches->SetActive(false);
    if (panel) panel->SetActive(true);
}

void UIPause::OnApplicationPause(bool paused) {
    // Silently, as nobody pressed anything. Coming back leaves the panel up: the player resumes when
    // they are ready, not when the window is.
    if (paused && CanOpen()) Show();
}

void UIPause::Close() {
    if (!IsOpen()) return;
    panel->SetActive(false);
    world().time().timeScale = heldScale_;
}

void UIPause::Resume() {
    UiFeedback::Accept();
    Close();
}

void UIPause::Settings() {
    UiFeedback::Accept();
    ShowSwitches();
    if (switches) switches->SetActive(true);
}

void UIPause::Home() {
    // The curtain and the walk out run on game time: it has to move again before leaving.
    Close();
    UIManager* ui = UIManager::Instance();
    if (UIGameplay* hud = ui ? ui->uiGameplay.get() : nullptr) hud->Home();
}

void UIPause::Flip(size_t index) {
    engine::Toggle* toggle = SettingsSwitch(index);
    if (!toggle) return;
    // The settings screen applies, saves and reports the change; its own click stays silent while
    // it is hidden, so the answer to the press is given here, after a sound switched off is off.
    toggle->SetIsOn(!toggle->isOn());
    UiFeedback::Accept();
    ShowSwitches();
}

void UIPause::ShowSwitches() const {
    for (size_t i = 0; i < switchButtons.size(); ++i) {
        engine::Button* button = switchButtons[i].get();
        engine::Toggle* toggle = SettingsSwitch(i);
        engine::Text* caption =
            button ? button->object().GetComponentInChildren<engine::Text>(true) : nullptr;
        if (!caption || !toggle) continue;
        caption->SetText(std::string(kSwitchNames[i]) + (toggle->isOn() ? ": ON" : ": OFF"));
    }
}

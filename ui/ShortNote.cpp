/*
 * Fills and shows a panel, then hides it from a timed routine whose handle, hiding_, is shared by
 * Show and Hide.
 */
#include "ui/ShortNote.h"

#include "engine/runtime/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ShortNote::Show(const std::string& text, const std::optional<engine::Sprite>& picture) {
    if (label) label->SetText(text);
    if (engine::Image* image = icon.get()) {
        // Switching the icon off keeps an earlier note's picture from staying beside new words.
        image->object().SetActive(picture.has_value());
        if (picture) image->SetSprite(*picture);
    }
    if (panel) panel->SetActive(true);
    // The old timer must stop first: otherwise a note shown 1.0 s after another would vanish after
    // 0.6 s instead of 1.6 s.
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

void ShortNote::Hide() {
    StopRoutine(hiding_);
    if (panel) panel->SetActive(false);
}

bool ShortNote::IsShown() const {
    return panel && panel->activeSelf();
}

engine::Routine ShortNote::HideLater() {
    // Real seconds: a note given just before a pause should not hang over the pause panel.
    co_await engine::WaitForRealSeconds(kSeconds);
    if (panel) panel->SetActive(false);
}

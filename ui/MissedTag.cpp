/*
 * Answers a wrong verdict with a captioned note, a sound and a vibration. Awake loads the clip
 * once for later calls. The three parts are independent: without a note the sound and pulse still
 * come, and without a clip or with sound off the note still shows.
 */
#include "ui/MissedTag.h"

#include <string>

#include "content/AudioManager.h"
#include "content/Haptics.h"
#include "content/ResourceManager.h"
#include "core/Const.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/World.h"
#include "gameplay/Mistake.h"
#include "ui/ShortNote.h"

void MissedTag::Awake() {
    clip_ =
        world().Get<engine::Resources>().Load<engine::AudioClip>(std::string(Const::SFX_PATH) + kClipName);
}

void MissedTag::Show(const Mistake& mistake) {
    if (ShortNote* shown = note.get()) {
        const ResourceManager* resources = ResourceManager::Instance();
        const Enums::STATUS rule = mistake.Icon();
        // With no rule to picture, or no resources yet, an empty optional goes through and
        // ShortNote hides its icon.
        shown->Show(Caption(mistake), resources && rule != Enums::STATUS::NONE
                                          ? resources->StatusIcon(rule)
                                          : std::optional<engine::Sprite>());
    }
    PlaySound();
    Haptics::Vibrate(kPulseMilliseconds);
}

std::string MissedTag::Caption(const Mistake& mistake) {
    // Only a patient who was sent home gets the prefix; otherwise the mistake's own words stand
    // alone.
    return mistake.sentHome ? kMissedPrefix + mistake.Words() : mistake.Words();
}

void MissedTag::PlaySound() const {
    // Through the effects' own source, so the Sound switch and its mute hold for this clip too.
    GameManager* game = GameManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    if (!clip_ || !game || !game->Sound() || !audio) return;
    if (engine::AudioSource* source = audio->audioSourceSFX.get()) source->PlayOneShot(clip_);
}

/*
 * Plays the sound and pulse of a press; without an audio manager the sound is dropped and the
 * pulse still runs.
 */
#include "ui/UiFeedback.h"

#include "content/AudioManager.h"
#include "content/Haptics.h"

void UiFeedback::Sound(Enums::SFX sfx) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

void UiFeedback::LightHaptic() {
    Haptics::Haptic(Enums::HAPTICS::LIGHT);
}

void UiFeedback::Accept() {
    Sound(Enums::SFX::ACCEPT);
    LightHaptic();
}

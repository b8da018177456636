#include "content/AudioManager.h"

void AudioManager::BeatVolume(int /*totalBeat*/, float /*volume*/) {}

void AudioManager::PlaySFX(Enums::SFX /*sfx*/) {}

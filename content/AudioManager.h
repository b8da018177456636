#pragma once

#include "core/Enums.h"
#include "core/SingletonComponent.h"

// The game's music and sound effects. The beat tracks and the effect table arrive with the audio
// content; until then these calls reach a manager that has nothing loaded to play.
class AudioManager : public SingletonComponent<AudioManager> {
  public:
    // Fades the first `totalBeat` beat tracks towards `volume`.
    void BeatVolume(int totalBeat, float volume);
    void PlaySFX(Enums::SFX sfx);
};

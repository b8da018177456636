#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
class Resources;
}

// The game's own sound effects and menu music, synthesised from fixed recipes when the content is
// registered: the thirteen effects under the effect folder by their table names (and the wrong
// verdict's cue beside them), and "BGM" under the music folder.
class SoundLibrary {
  public:
    SoundLibrary() = delete;

    // Renders the named effect ("Accept", "Spray", ...); none for a name without a recipe.
    static engine::ClipPtr Effect(const std::string& name);
    static engine::ClipPtr MenuMusic();
    // The effects and the menu music; the stage songs are the beat composer's.
    static void RegisterAll(engine::Resources& resources);
};

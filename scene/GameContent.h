#pragma once

namespace engine {
class World;
}

class AudioManager;
class ResourceManager;

// Puts the game's own content in place: the synthesised sounds and music, the environment and effect
// templates under their resource paths, and the content managers in the scene, configured the way
// the rest of the game expects to find them.
class GameContent {
  public:
    static constexpr int kBeatTracks = 3;

    GameContent() = delete;

    // Registers every clip and template; safe to call again (registering replaces).
    static void Register(engine::World& world);
    // Icons, skins, outfits, photos, names and the two looks' colours.
    static void Configure(ResourceManager& resources);
    // The three looping beat tracks under the manager's object, silent until a stage starts them.
    static void AddBeatTracks(AudioManager& audio);
    // Registers the content, then places the registry, the audio manager and the particle manager.
    // The registry's second camera and light are the game manager's in-game camera and light when
    // there is a game manager in the scene already.
    static void Build(engine::World& world);
};

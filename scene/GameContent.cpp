/*
 * Fills the resource store with the game's sounds, beats, environments and effects, then creates
 * the three content managers and hands over their data. Build fixes the order: registering comes
 * first, and the ResourceManager component is attached before Configure, which reaches the store
 * through that component's world. A game manager placed earlier supplies the camera and light.
 */
#include "scene/GameContent.h"

#include <string>

#include "content/AudioManager.h"
#include "content/NamePools.h"
#include "content/ParticleManager.h"
#include "content/ResourceManager.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/World.h"
#include "scene/art/BeatComposer.h"
#include "scene/art/EnvironmentBuilder.h"
#include "scene/art/IconArt.h"
#include "scene/art/PatientLooks.h"
#include "scene/art/SoundLibrary.h"
#include "scene/prefabs/EffectTemplates.h"

void GameContent::Register(engine::World& world) {
    auto& resources = world.Get<engine::Resources>();
    SoundLibrary::RegisterAll(resources);
    BeatComposer::RegisterAll(resources);
    EnvironmentBuilder::RegisterAll(resources);
    EffectTemplates::RegisterAll(resources);
}

void GameContent::Configure(ResourceManager& resources) {
    resources.iconSpriteGarage = IconArt::RuleIcons();
    PatientLooks::Dress(resources);
    auto& store = resources.world().Get<engine::Resources>();
    resources.charNameMale = NamePools::Load(store, "male");
    resources.charNameFemale = NamePools::Load(store, "female");
    // Index 0 of both lists belongs to one look and index 1 to the other, so the two must keep the
    // same order.
    resources.cameraBG = {EnvironmentBuilder::SkyColour(0), EnvironmentBuilder::SkyColour(1)};
    resources.directLight = {EnvironmentBuilder::LightColour(0), EnvironmentBuilder::LightColour(1)};
}

void GameContent::AddBeatTracks(AudioManager& audio) {
    // Emptied first so that the list ends up with exactly kBeatTracks sources, Beat0 at index 0.
    audio.audioSource.clear();
    for (int i = 0; i < kBeatTracks; ++i) {
        engine::Object& track = audio.world().CreateObject("Beat" + std::to_string(i), &audio.object());
        auto& source = track.AddComponent<engine::AudioSource>();
        source.SetLoop(true);
        source.SetVolume(0.0f);
        audio.audioSource.push_back(&source);
    }
}

void GameContent::Build(engine::World& world) {
    Register(world);

    engine::Object& registry = world.CreateObject("ResourceManager");
    auto& resources = registry.AddComponent<ResourceManager>();
    Configure(resources);
    // The lookup happens once, here: cam and dirLight are set only if the game manager and its
    // camera and light already exist.
    if (GameManager* game = world.FindFirst<GameManager>()) {
        if (engine::Object* camera = game->inGameCamera.get())
            resources.cam = camera->GetComponent<engine::Camera>();
        if (engine::Object* light = game->gameLight.get())
            resources.dirLight = light->GetComponent<engine::Light>();
    }

    engine::Object& audioObject = world.CreateObject("AudioManager");
    AddBeatTracks(audioObject.AddComponent<AudioManager>());

    world.CreateObject("ParticleManager").AddComponent<ParticleManager>();
}

#pragma once

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "tests/game/GameFixture.h"

// Something to run routines on.
class Runner : public engine::Component {};

// A world with a game manager (its saved settings in the fixture's temporary store), a routine runner
// and a recording audio backend.
class ContentFixture : public GameFixture {
  protected:
    ContentFixture() {
        audio = std::make_shared<engine::RecordingAudioBackend>();
        world->Get<engine::AudioSystem>().SetBackend(audio);
        runner = &world->CreateObject("Runner").AddComponent<Runner>();
    }

    // Places the game manager; with `started` false its own start-up never runs, so the test is the
    // only caller of what the start-up would otherwise call once.
    GameManager& PlaceGame(bool started = true) {
        engine::Object& object = world->CreateObject("GameManager");
        game = &object.AddComponent<GameManager>();
        if (!started) game->SetEnabled(false);
        game->mainmenuCamera = &world->CreateObject("MenuCamera");
        return *game;
    }

    engine::Resources& resources() { return world->Get<engine::Resources>(); }
    uint64_t fixedSteps() const { return world->time().fixedStepCount; }
    // Runs frames until `handle` has ended, at most `limit` of them.
    void RunUntilDone(engine::RoutineHandle handle, int limit = 600) {
        for (int i = 0; i < limit && world->routines().IsRunning(handle); ++i)
            FixedFrames(1);
    }
    // Frames of exactly one fixed step each, so steps and frames stay one to one. A path with no asset
    // in memory is probed on disk by the loader's worker; waiting for it before each frame keeps the
    // frame its answer arrives in the same from run to run.
    void FixedFrames(int count) {
        for (int i = 0; i < count; ++i) {
            resources().WaitForReads();
            world->Step(world->time().fixedDeltaTime);
        }
    }

    std::shared_ptr<engine::RecordingAudioBackend> audio;
    Runner* runner = nullptr;
    GameManager* game = nullptr;
};

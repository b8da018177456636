/*
 * Turns the data of one stage into a template that can build it in a world. A build creates the
 * root with its level controller, loads the songs, lines the patients up from the inspection spot,
 * links the fighters and adds confetti if the data has any. Patients are placed relative to the
 * game manager's centre, so the manager should be there before the build for the line to start at
 * that spot.
 */
#include "scene/stages/StageBuilder.h"

#include <memory>

#include "core/Const.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleEmitter.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "scene/prefabs/PatientFigure.h"

namespace {

const glm::vec4 kDefaultConfetti[] = {{0.95f, 0.36f, 0.33f, 1.0f},
                                      {1.0f, 0.82f, 0.25f, 1.0f},
                                      {0.3f, 0.7f, 0.95f, 1.0f},
                                      {0.45f, 0.85f, 0.45f, 1.0f}};

// One burst per colour, so the shower mixes them; hidden until the stage is won.
engine::Object& BuildConfetti(engine::World& world, engine::Object& root, const ConfettiData& data) {
    engine::Object& confetti = world.CreateObject("Confetti", &root);
    confetti.transform().SetPosition(data.position);
    // A copy, because the stage data is const and shared between builds, while an empty list has
    // to be filled with the default colours.
    std::vector<glm::vec4> colours = data.colors;
    if (colours.empty()) colours.assign(std::begin(kDefaultConfetti), std::end(kDefaultConfetti));
    for (size_t i = 0; i < colours.size(); ++i) {
        engine::Object& burst = world.CreateObject("Burst" + std::to_string(i), &confetti);
        auto& emitter = burst.AddComponent<engine::ParticleEmitter>(uint64_t(i + 1));
        emitter.loop = false;
        emitter.duration = 1.5f;
        emitter.rate = 60.0f;
        emitter.lifetime = 2.5f;
        emitter.lifetimeJitter = 0.5f;
        emitter.velocity = {0.0f, 2.5f, 0.0f};
        emitter.velocityJitter = 2.0f;
        emitter.spawnRadius = 0.6f;
        emitter.gravity = {0.0f, -2.5f, 0.0f};
        emitter.startSize = 0.06f;
        emitter.endSize = 0.05f;
        emitter.startColor = colours[i];
        // Keeps the burst's own red, green and blue and takes alpha to 0, so the pieces fade out
        // without changing hue.
        emitter.endColor = glm::vec4(glm::vec3(colours[i]), 0.0f);
    }
    confetti.SetActive(false);
    return confetti;
}

glm::vec3 InspectionSpot(engine::World& world) {
    // Looked up, not asked for: building a stage must never be what creates the game manager.
    GameManager* game = world.FindFirst<GameManager>();
    engine::Object* spot = game ? game->Center() : nullptr;
    // Falls back to the world origin when there is no game manager or it has no centre object.
    return spot ? spot->transform().position() : glm::vec3(0.0f);
}

engine::Object& Build(const StageData& data, engine::World& world, engine::Object* parent) {
    engine::Object& root = world.CreateObject("Stage " + data.Key(), parent);
    LevelController& level = root.AddComponent<LevelController>();
    level.statusNeeded = data.rules;
    auto& resources = world.Get<engine::Resources>();
    for (size_t j = 0; j < data.beats.size(); ++j)
        level.song[j] = resources.Load<engine::AudioClip>(std::string(Const::BGM_PATH) + data.beats[j]);

    glm::vec3 spot = InspectionSpot(world);
    std::vector<Character*> line;
    for (size_t i = 0; i < data.patients.size(); ++i) {
        glm::vec3 place = spot + LevelController::PlaceInLine(int(i));
        line.push_back(&PatientFigure::Build(world, &root, data.patients[i], place, int(i)));
    }
    // Needs a second pass because an opponent may stand further back: patient 1 can name patient
    // 2, whose figure does not exist until the first loop is over. An index that is negative or
    // past the end of the line is skipped, leaving that figure's charaFight as it was built.
    for (size_t i = 0; i < data.patients.size(); ++i) {
        int opponent = data.patients[i].charaFight;
        if (opponent >= 0 && size_t(opponent) < line.size()) line[i]->charaFight = line[size_t(opponent)];
    }
    if (data.confetti) level.confetti = &BuildConfetti(world, root, *data.confetti);
    return root;
}

}  // namespace

engine::Template StageBuilder::Template(StageData stage) {
    // The returned function holds the data by shared pointer, so it outlives this call, and copies
    // of the template share one unchanging StageData instead of duplicating it. The same template
    // can therefore build the stage again and again.
    auto data = std::make_shared<const StageData>(std::move(stage));
    return [data](engine::World& world, engine::Object* parent) -> engine::Object& {
        return Build(*data, world, parent);
    };
}

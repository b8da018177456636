#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/ui/PointerEvent.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "gameplay/SetList.h"
#include "gameplay/SwipeDetect.h"
#include "harness/ReportedScene.h"
#include "scene/GameContent.h"
#include "scene/stages/StageBuilder.h"
#include "scene/stages/StageLibrary.h"
#include "scene/stages/StageLoader.h"
#include "tests/game/GameFixture.h"

// The game scene with one stage written in the test, loaded through the game manager as stage 1-1,
// and a touch surface whose pointer handlers the test calls as a finger would.
class GameplayFixture : public GameFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Builds the scene with the shipped assets' folder as the resource root (so the shipped stages
    // are registered as in the game), then puts `stageJson` in place of level 1.
    void BootWithStage(const std::string& stageJson, uint64_t seed = 11) {
        world->Emplace<engine::Random>(seed);
        world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
        world->Get<engine::Input>().SetScreenSize(1080, 1920);
        ReportedScene::Build(*world);
        GameContent::Build(*world);
        game = GameManager::Instance();
        StageLoader::Result parsed = StageLoader::Parse(stageJson, "1-1.json");
        ASSERT_TRUE(parsed.stage) << parsed.error;
        world->Get<engine::Resources>().RegisterTemplate(StageLibrary::TemplatePath(1, 1),
                                                         StageBuilder::Template(*parsed.stage));
        surface = &world->CreateObject("TouchSurface").AddComponent<SwipeDetect>();
        Frames(1);
        Run(game->_StartGame());
        level = game->levelController();
        ASSERT_NE(level, nullptr);
    }

    void Run(engine::Routine routine) {
        auto handle = game->StartRoutine(std::move(routine));
        for (int i = 0; i < 600 && world->routines().IsRunning(handle); ++i)
            Frames(1);
        ASSERT_FALSE(world->routines().IsRunning(handle));
    }

    // Steps until `done` holds; false when it never did within `maxSeconds` of game time.
    bool Until(const std::function<bool()>& done, double maxSeconds = 30) {
        for (int i = 0; i < int(maxSeconds / kFrame); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    // The rule list goes up and comes down again, which raises the first card, as at a stage start.
    void ReadTheRules() {
        game->OpenBoard();
        Seconds(0.6);
        game->CloseBoard();
        ASSERT_TRUE(Until([&] { return !game->IsBoard() && SwipeDetect::InputAllowed(); }, 3));
    }
    // Until an ID card is fully up and a verdict may be given.
    bool WaitForCard(double maxSeconds = 20) {
        return Until(
            [&] {
                engine::Animator& card = *board().anim;
                return SwipeDetect::InputAllowed() && game->isDoneAnimate &&
                       card.currentState().starts_with("IDCardUp") && card.stateFinished();
            },
            maxSeconds);
    }

    engine::PointerEvent At(glm::vec2 position) {
        engine::PointerEvent event;
        event.position = position;
        event.pressPosition = {540, 900};
        return event;
    }
    // A drag of `dx` pixels across the play area, pressed and lifted in consecutive frames.
    void Drag(float dx) {
        surface->OnPointerDown(At({540, 900}));
        Frames(1);
        surface->OnPointerUp(At({540 + dx, 930}));
    }
    void SwipeRight() { Drag(300); }
    void SwipeLeft() { Drag(-300); }
    void Tap() { Drag(20); }

    Character* Current() const { return level ? level->CurrentCharacter() : nullptr; }
    Character* Patient(int line) const { return level->listCharacter()[size_t(line)].get(); }
    Board& board() const { return *game->board; }

    GameManager* game = nullptr;
    LevelController* level = nullptr;
    SwipeDetect* surface = nullptr;
};

// Builds stage JSON in tests: one line per patient.
inline std::string StageJson(const std::string& rules, const std::string& patients) {
    return R"({"rules": )" + rules + R"(, "beats": ["Beat1_Drums", "Beat1_Bass", "Beat1_Lead"],
              "confetti": {"position": [0, 2.6, 1.5]}, "patients": [)" +
           patients + "]}";
}

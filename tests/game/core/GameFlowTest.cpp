#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Const.h"
#include "core/GameManager.h"
#include "core/StageEarnings.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "gameplay/Board.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"
#include "scene/art/BeatComposer.h"
#include "tests/game/GameFixture.h"
#include "ui/UIManager.h"

using Enums::TUTORIAL;

namespace {

// A queue of `patients` people under a level controller, standing in for the stage content.
engine::Template StandInStage(int patients, bool firstHasFakeId = false) {
    // Captures by value, because the template runs long after this function has returned.
    return [=](engine::World& world, engine::Object* parent) -> engine::Object& {
        engine::Object& root = world.CreateObject("Stage", parent);
        auto& controller = root.AddComponent<LevelController>();
        controller.statusNeeded = {Enums::STATUS::STAT_WEARING_MASK};
        for (int i = 0; i < patients; ++i) {
            auto& patient =
                world.CreateObject("Patient" + std::to_string(i), &root).AddComponent<Character>();
            patient.status = {Enums::STATUS::STAT_WEARING_MASK};
            // A fake ID is the absence of STAT_NOT_FAKE_ID, so the first patient is made a faker
            // by leaving that status out. The others have it in either case.
            if (!(firstHasFakeId && i == 0)) patient.status.push_back(Enums::STATUS::STAT_NOT_FAKE_ID);
        }
        return root;
    };
}

// The same with a song of the composer, looked up as the stage content does, when the stage is built.
engine::Template StandInStageWithSong(const BeatComposer::Song& song) {
    // Both this and the paths are copied into the lambda, so the template does not depend on
    // `song` staying alive.
    const engine::Template queue = StandInStage(3);
    const auto paths = BeatComposer::LayerPaths(song);
    return [queue, paths](engine::World& world, engine::Object* parent) -> engine::Object& {
        engine::Object& root = queue(world, parent);
        LevelController* controller = root.GetComponent<LevelController>();
        // Loading happens when the stage is built, not when the template is registered, and the
        // clips are held by the controller. Registering thirty stages therefore keeps no song in
        // memory.
        for (size_t j = 0; j < paths.size(); ++j)
            controller->song[j] = world.Get<engine::Resources>().Load<engine::AudioClip>(paths[j]);
        return root;
    };
}

std::shared_ptr<const engine::AnimatorController> BoardStates() {
    // Each state lasts 0.5, the length that the waits of 31 frames in the tests are meant to step
    // past.
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* state :
         {"NoAnim", "HandUpList", "HandDownList", "IDCardUp", "IDCardUpFake", "IDCardDown", "IDCardDownFake"})
        controller->AddState(state, 0.5);
    return controller;
}

// `game` is a plain pointer into the current world. BootGame sets it, so after a Reboot it must
// not be used until BootGame has run again.
class GameFlow : public GameFixture {
  protected:
    void BootGame() {
        auto& resources = world->Get<engine::Resources>();
        // The stage templates are in place before the manager exists, so any level it picks can be
        // built.
        for (int level = 1; level <= 30; ++level)
            resources.RegisterTemplate("Prefabs/Stages/LevelController 1-" + std::to_string(level),
                                       StandInStage(3));
        // A fixed seed, so that the levels drawn at random after the last stage are the same on
        // every run.
        world->Emplace<engine::Random>(7u);
        engine::Object& boardObject = world->CreateObject("Board");
        auto& animator = boardObject.AddComponent<engine::Animator>(BoardStates());
        auto& board = boardObject.AddComponent<Board>();
        board.anim = &animator;
        engine::Object& manager = world->CreateObject("GameManager");
        game = &manager.AddComponent<GameManager>();
        // The board and cameras are handed over before the first frame runs, so the manager's
        // first frame already finds them.
        game->board = &board;
        game->inGameCamera = &world->CreateObject("InGameCamera");
        game->mainmenuCamera = &world->CreateObject("MenuCamera");
        Frames(1);
    }
    // Stages 1 to 30 with the composer's songs in turn, as the stage files have them.
    const BeatComposer::Song& SongOf(int level) const {
        // Levels count from 1 and songs from 0. With three songs, level 4 gives (4 - 1) % 3 = 0
        // and starts the round again.
        return BeatComposer::Songs()[size_t(level - 1) % BeatComposer::Songs().size()];
    }
    // Must come after BootGame, which registers silent stages under the same paths and would
    // otherwise replace these.
    void GiveStagesSongs() {
        auto& resources = world->Get<engine::Resources>();
        BeatComposer::RegisterAll(resources);
        for (int level = 1; level <= 30; ++level) {
            const std::string path = "Prefabs/Stages/LevelController 1-" + std::to_string(level);
            resources.RegisterTemplate(path, StandInStageWithSong(SongOf(level)));
            const auto layers = BeatComposer::LayerPaths(SongOf(level));
            // Names the layers a stage will load, so that they can be prepared from the stage path
            // alone before the stage is built.
            resources.RegisterNeeds(path, {layers.begin(), layers.end()});
        }
    }
    // True only if every layer of the level's song is being prepared; a single one that is not
    // makes it false.
    bool Preparing(int level) {
        for (const std::string& path : BeatComposer::LayerPaths(SongOf(level)))
            if (!world->Get<engine::Resources>().Preparing(path)) return false;
        return true;
    }
    void Run(engine::Routine routine) {
        auto handle = game->StartRoutine(std::move(routine));
        // At most 600 frames, so a routine that never ends fails the check below instead of
        // hanging the test run.
        for (int i = 0; i < 600 && world->routines().IsRunning(handle); ++i)
            Frames(1);
        ASSERT_FALSE(world->routines().IsRunning(handle));
    }
    // Gives every patient a verdict, `correct` of them right, and finishes the stage.
    void PlayStage(int correct, int moneyPerPatient = 150) {
        LevelController* level = game->levelController();
        ASSERT_NE(level, nullptr);
        // The count and the money are entered directly instead of through swipes, and they must be
        // in before FinishStage, which turns them into stars and wallet money. Three right at 150
        // each add 450.
        game->CorrectPerson(correct);
        game->Earnings().Earn(StageEarnings::Source::Patients, correct * moneyPerPatient);
        // Moves the queue on once for each patient, so the stage ends with nobody left waiting.
        for (int i = 0; i < level->totalCharacter(); ++i)
            level->ChangingCurrentCharacter();
        game->FinishStage();
    }
    std::string StagePath() const {
        engine::Object* stage = game->Environment();
        return stage ? stage->name() : "";
    }
    GameManager* game = nullptr;
};

}  // namespace

TEST_F(GameFlow, AFirstRunWritesTheFirstRunValues) {
    BootGame();
    // The boot itself clears the flag, so a second boot would not write the first-run values
    // again.
    EXPECT_FALSE(game->IsFirst());
    EXPECT_EQ(prefs().GetInt("SaveSkin10", -1), 1);   // category 1, variant 0
    EXPECT_EQ(prefs().GetInt("SaveSkin102", -1), 0);  // category 10, variant 2
    EXPECT_EQ(prefs().GetInt("SaveSkin00", -1), 0);   // nothing of category 0
    EXPECT_EQ(prefs().GetInt("SaveStar29", -1), 0);
    EXPECT_EQ(prefs().GetInt("SaveEquip10", -1), 0);
    // The table in memory must agree with the keys just checked: first index category, second
    // index variant.
    EXPECT_TRUE(game->Skin()[10][0]);
    EXPECT_FALSE(game->Skin()[0][0]);
    EXPECT_EQ(game->Money(), 100);
    EXPECT_FALSE(world->Find<engine::Input>()->multiTouchEnabled());
    // The boot has saved what it wrote; nothing in this test calls Save.
    EXPECT_FALSE(prefs().hasUnsavedChanges());
}

TEST_F(GameFlow, AStageFinishedIsThereOnTheNextBoot) {
    BootGame();
    Run(game->_StartGame());
    ASSERT_NE(game->levelController(), nullptr);
    EXPECT_EQ(game->TotalPerson(), 3);
    EXPECT_TRUE(game->IsSwipe());
    EXPECT_EQ(game->Level(), 1);
    EXPECT_EQ(game->currLevel(), 1);

    PlayStage(3, 150);
    EXPECT_TRUE(game->isWin());
    // Stars are indexed from 0, so entry 0 belongs to level 1.
    EXPECT_EQ(game->SaveStarTable()[0], 3);
    EXPECT_EQ(game->LatestLevel(), 2);
    EXPECT_EQ(game->currLevel(), 2);
    // The 100 of a fresh wallet plus three patients at 150.
    EXPECT_EQ(game->Money(), 100 + 450);
    EXPECT_EQ(UIManager::Instance()->state(), Enums::UISTATE::RESULT);
    game->FinishStage();  // a second call does nothing
    EXPECT_EQ(game->Money(), 550);

    // Only what was saved gets past this point, so the same figures are checked again below.
    Reboot();
    BootGame();
    EXPECT_EQ(game->SaveStarTable()[0], 3);
    EXPECT_EQ(game->LatestLevel(), 2);
    EXPECT_EQ(game->Money(), 550);
    // With level 1 finished, starting the game now leads to level 2.
    Run(game->_StartGame());
    EXPECT_EQ(game->Level(), 2);
}

TEST_F(GameFlow, LevelChoiceFollowsProgressAndReplays) {
    BootGame();
    // Progress is put well ahead of level 3, which makes the rounds below replays that must not
    // move it.
    game->LatestLevel(7);
    Run(game->_LoadStage(3));
    PlayStage(3);
    EXPECT_EQ(game->SaveStarTable()[2], 3);
    Run(game->_LoadStage(3));
    PlayStage(0);  // fewer stars than recorded
    EXPECT_EQ(game->SaveStarTable()[2], 3);
    EXPECT_EQ(game->LatestLevel(), 7);
    // Follows on from the stage just played, so 3 leads to 4 and not to the latest level, 7.
    Run(game->_NextStage());
    EXPECT_EQ(game->Level(), 4);

    Run(game->_LoadStage(false));  // retry keeps the level
    EXPECT_EQ(game->Level(), 4);
    EXPECT_EQ(game->currLevel(), 4);
}

TEST_F(GameFlow, AfterTheLastStageLevelsAreReplayedAtRandomWithoutStars) {
    BootGame();
    game->LatestLevel(30);
    Run(game->_LoadStage(true));
    PlayStage(3);
    // There are only 30 stages, so 31 stands for having finished them all.
    EXPECT_EQ(game->LatestLevel(), 31);
    EXPECT_EQ(game->currLevel(), 31);
    for (int round = 0; round < 20; ++round) {
        Run(game->_NextStage());
        // From here on the two numbers part: Level() is the stage drawn at random, between 1 and
        // 29, while currLevel() goes on counting rounds, from 31 in the first to 50 in the
        // twentieth.
        EXPECT_GE(game->Level(), 1);
        EXPECT_LE(game->Level(), 29);
        EXPECT_EQ(game->currLevel(), 31 + round);
        // A copy of the whole table, since the level is random and a change to any entry has to
        // show.
        std::vector<int32_t> before = game->SaveStarTable();
        PlayStage(0);
        EXPECT_EQ(game->SaveStarTable(), before);
    }
}

TEST_F(GameFlow, MoneyAddsPatientsAndBribes) {
    BootGame();
    Run(game->_StartGame());
    // Booked under its own source before the stage is finished, so that FinishStage pays it
    // together with the patients.
    game->Earnings().Earn(StageEarnings::Source::Bribes, 400);
    PlayStage(3, 180);
    // 100 to begin with, 3 * 180 = 540 for the patients and the bribe of 400 make 1040.
    EXPECT_EQ(game->Money(), 100 + 540 + 400);
}

TEST_F(GameFlow, TheWalletRefusesWhatItCannotCoverAndSavesWhatItTakes) {
    BootGame();
    ASSERT_EQ(game->Money(), 100);
    EXPECT_FALSE(game->Spend(101));
    // Negative amounts are refused both ways: spending -1 must not add money, and receiving -1
    // must not take any.
    EXPECT_FALSE(game->Spend(-1));
    game->Receive(-1);
    EXPECT_EQ(game->Money(), 100) << "a refused change leaves the wallet as it was";
    game->Receive(250);
    EXPECT_TRUE(game->Spend(350)) << "exactly the wallet is enough";
    EXPECT_EQ(game->Money(), 0);
    // Spend has saved by itself, without waiting for a stage to end.
    EXPECT_FALSE(prefs().hasUnsavedChanges());

    Reboot();
    BootGame();
    // A stored 0 has to stay 0 and not be taken for a missing value, which would bring back the
    // starting 100.
    EXPECT_EQ(game->Money(), 0);
}

TEST_F(GameFlow, MainMenuDestroysTheStage) {
    BootGame();
    Run(game->_StartGame());
    // A Ref does not keep its object alive and turns false once the object is destroyed, which a
    // plain pointer could not show.
    engine::Ref<engine::Object> stage(game->Environment());
    game->MainMenu();
    // The checks wait one frame, so the stage need not be gone by the time MainMenu returns.
    Frames(1);
    EXPECT_FALSE(stage);
    EXPECT_EQ(game->levelController(), nullptr);
    EXPECT_FALSE(game->inGameCamera->activeSelf());
    EXPECT_TRUE(game->mainmenuCamera->activeSelf());
}

TEST_F(GameFlow, TheSwipeTutorialHangsOnTheBoardMoments) {
    BootGame();
    Run(game->_StartGame());
    UIManager* ui = UIManager::Instance();
    auto shown = [&] { return ui->shownTutorial(); };

    game->OpenBoard();
    EXPECT_TRUE(game->IsBoard());
    // Long enough for the raised list to finish its state; the hint appears only then.
    Frames(31);
    EXPECT_TRUE(game->isDoneAnimate);
    EXPECT_EQ(shown(), TUTORIAL::VIEW_CARD);

    game->CloseBoard();  // lowers the list, then raises the card
    // The first 31 frames cover the list going down. The card has only begun to rise, so the board
    // still counts as open until the next 31 have passed.
    Frames(31);
    EXPECT_EQ(game->board->anim->currentState(), "IDCardUp");
    EXPECT_TRUE(game->IsBoard());
    Frames(31);
    EXPECT_EQ(shown(), TUTORIAL::SWIPE_RIGHT);
    EXPECT_FALSE(game->IsBoard());
    EXPECT_TRUE(game->IsSwipe());

    // Jumps ahead to just before the rule hint: the next OpenID takes the counter from 4 to 5 and
    // shows it.
    game->TutorialCounter(4);
    game->OpenID();
    Frames(31);
    EXPECT_EQ(shown(), TUTORIAL::VIEW_RULE);
    EXPECT_EQ(game->TutorialCounter(), 5);
    game->OpenBoard();
    Frames(31);
    EXPECT_EQ(shown(), TUTORIAL::VIEW_CARD);
    game->CloseBoard();
    // Two waits of 31 in one, for the list going down and the card coming up.
    Frames(62);
    EXPECT_EQ(shown(), TUTORIAL::SWIPE_LEFT);
    // The left swipe is the last hint, and showing it ends the tutorial.
    EXPECT_FALSE(game->IsSwipeTutorial());
}

TEST_F(GameFlow, OpenIdPlaysTheCardOfTheCurrentPatient) {
    auto& resources = world->Get<engine::Resources>();
    BootGame();
    // Replaces the stage that BootGame registered for level 1, so it has to come after the boot
    // and before the stage is loaded.
    resources.RegisterTemplate("Prefabs/Stages/LevelController 1-1", StandInStage(2, true));
    Run(game->_StartGame());
    game->OpenID();
    EXPECT_EQ(game->board->anim->currentState(), "IDCardUpFake");
    EXPECT_FALSE(game->isDoneAnimate);
    Frames(31);
    EXPECT_TRUE(game->isDoneAnimate);
    // Closing picks the lowering state that matches the card shown, so a fake card also goes down
    // as a fake.
    game->CloseID();
    EXPECT_EQ(game->board->anim->currentState(), "IDCardDownFake");

    // While the thermometer is up OpenID does nothing, so the animator stays in the state it had.
    game->isThermoUp = true;
    game->OpenID();
    EXPECT_EQ(game->board->anim->currentState(), "IDCardDownFake");
}

namespace {

constexpr const char* kGoodRecord = R"({"money":900,"level":4,"latestLevel":5,"isFirst":false})";

// Stars and a bought bed under their own keys, as a player of a few stages has them.
void SomeProgress(engine::PrefStore& prefs) {
    // Stars for levels 1 and 2, from which a rebuilt record gets 3 as its latest level. The other
    // two keys are category 1, variant 2, bought and in use; they are read back as Skin()[1][2]
    // and Equip()[1].
    prefs.SetInt("SaveStar0", 3);
    prefs.SetInt("SaveStar1", 2);
    prefs.SetInt("SaveSkin12", 1);
    prefs.SetInt("SaveEquip1", 2);
}

// One damaged save and what the game must make of it. `live` changes the store just before the
// boot, the numbers are expected after it, and `logged` is a piece of text the log must contain.
struct HostileCase {
    const char* name;
    // The last good copy's record, saved once before the live one (none: no last good copy).
    const char* lastGood;
    std::function<void(engine::PrefStore&)> live;
    int money, level, latestLevel, firstStars, secondStars;
    const char* logged;
};

}  // namespace

TEST_F(GameFlow, HostileSavedRecordsNeverCostProgress) {
    // Without a usable record or copy, money falls back to 100 and the level follows from the
    // stars. With a good copy, 900, 4 and 5 come from that copy, while stars and rooms still come
    // from their own keys.
    const HostileCase cases[] = {
        {"missing record beside saved stars", nullptr, [](auto& p) { SomeProgress(p); }, 100, 3, 3, 3, 2,
         "\"_data\" is missing; rebuilt"},
        {"record not text, last good copy whole", kGoodRecord,
         [](auto& p) {
             SomeProgress(p);
             p.SetInt("_data", 7);
         },
         900, 4, 5, 3, 2, "is not text; restored it from the last good copy"},
        {"record unreadable, last good copy whole", kGoodRecord,
         [](auto& p) {
             SomeProgress(p);
             p.SetString("_data", "{\"money\": 12");
         },
         900, 4, 5, 3, 2, "could not be read"},
        {"record unreadable, no last good copy", nullptr,
         [](auto& p) {
             SomeProgress(p);
             p.SetString("_data", "{\"money\": 12");
         },
         100, 3, 3, 3, 2, "rebuilt it from the stars and rooms"},
        {"levels, money and stars out of range", nullptr,
         [](auto& p) {
             // Each value goes to the nearest one allowed: 1000 stars become 3, -7 become 0, money
             // of -50 becomes 0, and levels of -5 and 0 become 1. The stage of 2 ends up as 1.
             SomeProgress(p);
             p.SetInt("SaveStar0", 1000);
             p.SetInt("SaveStar1", -7);
             p.SetString("_data", R"({"money":-50,"level":-5,"latestLevel":0,"stage":2,"isFirst":false})");
         },
         0, 1, 1, 3, 0, "Saved \"money\" of -50 is out of range; using 0"},
        {"the highest level there is", nullptr,
         [](auto& p) {
             // 2147483647 is the largest 32-bit int and still in range, so it is kept, while the
             // level of 0 is raised to 1. Money is absent from this record and takes its default
             // of 100.
             SomeProgress(p);
             p.SetString("_data", R"({"latestLevel":2147483647,"level":0,"isFirst":false})");
         },
         100, 1, 2147483647, 3, 2, "Saved \"level\" of 0 is out of range; using 1"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The files go first and the reboot follows, so that neither the disk nor the store in
        // memory carries anything over from the case before.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        Reboot();
        // Two separate saves in this order: the good record has to be on disk before the live one
        // replaces it, or there would be no last good copy to restore.
        if (c.lastGood) {
            prefs().SetString("_data", c.lastGood);
            ASSERT_TRUE(prefs().Save());
        }
        c.live(prefs());
        ASSERT_TRUE(prefs().Save());
        Reboot();
        // Has to exist before the boot, because the messages are logged while the record is being
        // loaded.
        engine::LogCapture log;
        BootGame();
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_EQ(game->Money(), c.money);
        EXPECT_EQ(game->Level(), c.level);
        EXPECT_EQ(game->LatestLevel(), c.latestLevel);
        EXPECT_EQ(game->Stage(), 1);
        EXPECT_EQ(game->SaveStarTable()[0], c.firstStars);
        EXPECT_EQ(game->SaveStarTable()[1], c.secondStars);
        EXPECT_TRUE(game->Skin()[1][2]) << "the bed bought stays bought";
        EXPECT_EQ(game->Equip()[1], 2);
        EXPECT_FALSE(game->IsFirst());
        // What the player then sees on the next start is the same.
        Reboot();
        BootGame();
        EXPECT_EQ(game->Money(), c.money);
        EXPECT_EQ(game->LatestLevel(), c.latestLevel);
        EXPECT_TRUE(game->Skin()[1][2]);
    }
}

TEST_F(GameFlow, OnlyThePlayingSongAndTheNextStagesStayHeld) {
    BootGame();
    // Weak, because a shared pointer kept here would itself hold the songs and spoil the check.
    GiveStagesSongs();
    // Weak views of every song a stage has played, by level.
    std::map<int, std::array<std::weak_ptr<const engine::AudioClip>, 3>> played;
    // Checks that the stage has the song of its level, then notes its layers under that level for
    // the later checks.
    auto playing = [&] {
        LevelController* level = game->levelController();
        EXPECT_NE(level, nullptr);
        if (!level) return;
        for (size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(level->song[j]->name(), BeatComposer::LayerNames(SongOf(game->Level()))[j]);
            played[game->Level()][j] = level->song[j];
        }
    };
    // Each song noted so far must be gone, except the one of `level`.
    auto expectHeldOnly = [&](int level) {
        for (const auto& [other, layers] : played)
            for (const auto& layer : layers)
                EXPECT_EQ(layer.expired(), other != level)
                    << "stage " << other << " while " << level << " plays";
    };

    Run(game->_StartGame());
    playing();
    // Each pass begins with `level` playing and the next song on its way. Finishing the stage
    // changes neither; moving on hands the prepared song to the new stage and releases the old
    // one. After five passes level 6 is playing.
    for (int level = 1; level <= 5; ++level) {
        EXPECT_TRUE(Preparing(level + 1)) << "composed while this stage is played";
        PlayStage(3);
        EXPECT_TRUE(Preparing(level + 1));
        expectHeldOnly(level);
        Run(game->_NextStage());
        ASSERT_EQ(game->Level(), level + 1);
        EXPECT_FALSE(Preparing(level + 1)) << "taken by the stage";
        playing();
        expectHeldOnly(level + 1);
    }
    // A retry keeps the song it has, and lets go of the one prepared for the stage after.
    PlayStage(3);
    EXPECT_TRUE(Preparing(7));
    // Copied before the retry. lock() gives back the same object only if something held it all
    // along, so a song dropped and composed again would not match.
    const std::array<std::weak_ptr<const engine::AudioClip>, 3> before = played[6];
    Run(game->_LoadStage(false));
    ASSERT_EQ(game->Level(), 6);
    EXPECT_FALSE(Preparing(7));
    for (size_t j = 0; j < 3; ++j)
        EXPECT_EQ(game->levelController()->song[j], before[j].lock());
    expectHeldOnly(6);
}

TEST_F(GameFlow, LeavingWhileTheNextSongIsComposedShutsDownClean) {
    BootGame();
    GiveStagesSongs();
    Run(game->_StartGame());
    PlayStage(3);
    // Prepared but not yet loaded by any stage. There is nothing to check after this: the test
    // passes if the teardown neither crashes nor hangs.
    EXPECT_TRUE(Preparing(2));
    // The fixture tears the world down now, with the worker most likely still composing.
}

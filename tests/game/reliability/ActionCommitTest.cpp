// One player action, one save: the power is cut at every file call a donation, a cure, a stage's end
// and a purchase make, each time on a new first run brought to the same moment, and the preference
// file left behind must hold the values from just before the action or just after it, never a mix.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/StageEarnings.h"
#include "gameplay/LevelController.h"
#include "room/ShopPrices.h"
#include "tests/game/reliability/SavedProgress.h"
#include "tests/game/room/RoomFixture.h"
#include "tests/game/ui/StandInStage.h"
#include "ui/UIResult.h"

using Enums::UISTATE;

namespace {

// The values an action may change, as the file holds them.
struct Saved {
    int money = 0;
    float funds = 0;
    int virus = 0;
    int latestLevel = 1;
    int firstStars = 0;
    bool bedOwned = false;

    bool operator==(const Saved&) const = default;
    std::string Describe() const {
        std::ostringstream text;
        text << "money " << money << ", funds " << funds << ", virus " << virus << ", level " << latestLevel
             << ", stars " << firstStars << ", bed " << (bedOwned ? "owned" : "not owned");
        return text.str();
    }
};

// The bed the purchases buy: category 1, variant 2, the second entry of its price row.
constexpr int kBed = 1;
constexpr int kBedVariant = 2;
constexpr size_t kBedPriceEntry = 1;
// More calls than any one save of the record takes many times over.
constexpr int kMostCalls = 600;

class ActionCommit : public RoomFixture {
  protected:
    // A new first run on an empty folder, to the menu.
    void FirstRun() {
        world.reset();
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(entry.path());
        Restart();
    }

    Saved OnDisk() const {
        std::string problem;
        const std::optional<SavedProgress> file = SavedProgress::Read(data.path() / "prefs.json", problem);
        if (!file) {
            ADD_FAILURE() << problem;
            return {};
        }
        Saved saved;
        saved.money = file->money;
        saved.funds = file->funds;
        saved.virus = file->unlockable;
        saved.latestLevel = file->latestLevel;
        saved.firstStars = file->stars.empty() ? 0 : file->stars[0];
        saved.bedOwned = file->owned.count(SavedProgress::ItemKey(kBed, kBedVariant)) > 0;
        return saved;
    }

    // Runs `act` once with the power cut at its first file call, once with it cut at the second, and
    // so on until the action runs through; each run starts afresh and `prepare` brings it to the
    // moment. Every file left behind must be one of `allowed`, and the last one the last of them.
    void Sweep(const std::function<void()>& prepare, const std::function<void()>& act,
               const std::vector<Saved>& allowed) {
        int cut = 0;
        for (; cut < kMostCalls; ++cut) {
            FirstRun();
            prepare();
            ASSERT_EQ(OnDisk(), allowed.front()) << "the action's starting point";
            fileSystem->CrashAfterSteps(cut);
            act();
            const bool crashed = fileSystem->crashed();
            const Saved left = OnDisk();
            EXPECT_TRUE(std::find(allowed.begin(), allowed.end(), left) != allowed.end())
                << "the power cut at call " << cut << " left " << left.Describe();
            if (!crashed) {
                EXPECT_EQ(left, allowed.back()) << "the action run through";
                break;
            }
        }
        ASSERT_LT(cut, kMostCalls) << "the action never ran through";
        EXPECT_GT(cut, 0) << "the action never touched the disk";
    }

    void ToVaccinePhase(int money, float funds) {
        SetWallet(money);
        game->VaccinePercentage(funds);
        game->NewVirus(false);
        ui->StartTransition(true, false, 0);
        Seconds(3);
        ui->UIState(UISTATE::RESULT, 0);
        Frames(2);
        Seconds(1.3);
        ui->uiResult->NextPhase();
        Seconds(0.6);
    }

    // The donation button pressed, and the bar, and the cure if it comes, played out.
    void Donate(int id) {
        ui->uiResult->Vaccine(id);
        Seconds(3);
    }
};

}  // namespace

TEST_F(ActionCommit, ADonationSavesTheMoneyAndTheFundsTogether) {
    Sweep([this] { ToVaccinePhase(1000, 0); }, [this] { Donate(0); },
          {{.money = 1000, .funds = 0}, {.money = 800, .funds = 200}});
}

TEST_F(ActionCommit, ADonationThatCompletesTheVaccineThenCuresInOneMoreSave) {
    Sweep([this] { ToVaccinePhase(1000, 1400); }, [this] { Donate(0); },
          {{.money = 1000, .funds = 1400},
           {.money = 800, .funds = 1600},
           {.money = 800, .funds = 0, .virus = 1}});
}

TEST_F(ActionCommit, AStageEndSavesTheLevelTheStarsAndTheMoneyTogether) {
    auto prepare = [this] {
        SetWallet(500);
        world->Get<engine::Resources>().RegisterTemplate("Prefabs/Stages/LevelController 1-1",
                                                         StandInStage(2, {Enums::STATUS::STAT_WEARING_MASK}));
        auto handle = game->StartRoutine(game->_LoadStage(1));
        for (int i = 0; i < 600 && world->routines().IsRunning(handle); ++i)
            Frames(1);
        ASSERT_NE(game->levelController(), nullptr);
    };
    auto finish = [this] {
        LevelController* level = game->levelController();
        game->CorrectPerson(level->totalCharacter());
        game->Earnings().Earn(StageEarnings::Source::Patients, 300);
        for (int i = 0; i < level->totalCharacter(); ++i)
            level->ChangingCurrentCharacter();
        game->FinishStage();
        ASSERT_TRUE(game->isWin());
        Frames(2);
    };
    Sweep(prepare, finish, {{.money = 500}, {.money = 800, .latestLevel = 2, .firstStars = 3}});
}

TEST_F(ActionCommit, APurchaseSavesTheItemAndItsPriceTogether) {
    const int price = ShopPrices::For(kBed)[kBedPriceEntry];
    Sweep([&] { SetWallet(price + 7); },
          [&] {
              shop->BuySkin(kBed, kBedVariant);
              Frames(2);
          },
          {{.money = price + 7}, {.money = 7, .bedOwned = true}});
}

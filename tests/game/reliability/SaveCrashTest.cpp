// The saves survive the game being killed at any moment. Two data folders are played side by side by
// the real executable, the bot at the controls on the virtual clock (and every fourth run, once the
// money allows, a short script that buys the cheapest item left in the shop). Each run is killed with
// SIGKILL once its folder has seen a randomly chosen number of file changes, so the kills land all
// through the saves (a temporary half written, synced, renamed, the last-good copy on its way) as
// well as between them. After every kill the preference file must be a complete one, the store must
// boot from it with no complaint and hand the game exactly what the file holds, and no saved value
// may be behind what an earlier kill found flushed: money only down by what new items cost, the
// unlocked level, the stars and the items owned never down. The next run goes on from there.

#include <gtest/gtest.h>

#include <poll.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/UserData.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/runtime/World.h"
#include "room/ScrollSnapping.h"
#include "tests/game/ChildGame.h"
#include "tests/game/GameFixture.h"
#include "tests/game/reliability/FolderWatch.h"
#include "tests/game/reliability/SavedProgress.h"

namespace {

namespace fs = std::filesystem;

// Fewer under the sanitizers, which make every run several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKillsPerFolder = 20;
#else
constexpr int kKillsPerFolder = 100;
#endif
constexpr int kFolders = 2;
// A first launch makes a dozen file changes before the menu and each stage a few dozen more (three
// saves of two atomic writes each), so kills land from the very first save to a stage or two in.
constexpr int kMostChangesBeforeKill = 45;
// A run that neither writes nor prints for this long has hung; the test fails rather than waits.
constexpr int kSilenceMs = 60000;
constexpr uint64_t kSeed = 20261223;

// Every fourth run, once there is money for something, goes shopping instead of playing.
constexpr int kShoppingEvery = 4;
// A purchase is one save (money and the item together), a couple of dozen file changes at most.
constexpr int kMostChangesWhileShopping = 24;

std::vector<std::string> PlayArgs(const fs::path& folder, uint64_t seed) {
    return {"--headless", "--autoplay", "--data-dir", folder.string(), "--seed", std::to_string(seed)};
}

// From the menu into the shop, along the carousel to the item's page, and its buy button.
std::string ShoppingScript(const SavedProgress::Item& item) {
    std::string script =
        "wait 4\nclick Canvas/Menu/Content/Buttons/Shop\nwait 1.5\nclick Canvas/Shop/ViewShop\nwait 1\n";
    for (int page = 0; page < item.category; ++page)
        script += "click Canvas/Shop/Panel/Next\nwait 1\n";
    script += std::string("click Canvas/Shop/Panel/Carousel/Pages/") +
              ScrollSnapping::PageTitle(item.category) + "/Variant" + std::to_string(item.variant) +
              "/Buy\nwait 0.5\n";
    return script;
}

// The store booted on the folder as the game's start boots it, compared with the file.
void CheckBoot(const fs::path& folder, const SavedProgress& file, std::vector<std::string>& problems) {
    engine::LogCapture capture;
    {
        engine::World world;
        engine::PrefStore& store = engine::Preferences::Install(world, folder);
        const UserData data = UserData::Load();
        if (data.money != file.money || data.latestLevel != file.latestLevel)
            problems.push_back("booted with money " + std::to_string(data.money) + " and level " +
                               std::to_string(data.latestLevel) + " from a file that holds " +
                               file.Describe());
        for (size_t i = 0; i < file.stars.size(); ++i)
            if (store.GetInt("SaveStar" + std::to_string(i), -1) != file.stars[i])
                problems.push_back("booted with other stars for stage " + std::to_string(i + 1));
        world.Shutdown();
    }
    for (const engine::LogLine& line : capture.lines())
        if (line.level != engine::LogLevel::Info) problems.push_back("booting said: " + line.text);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            problems.push_back("a damaged file was found and put aside: " + entry.path().filename().string());
}

// One data folder and the run playing on it.
class KilledFolder {
  public:
    KilledFolder(int index, uint64_t seed) : random_(seed), name_("folder " + std::to_string(index)) {}

    bool done() const {
        return kills_ >= kKillsPerFolder || !problems_.empty() || runs_ > 3 * kKillsPerFolder;
    }
    int kills() const { return kills_; }
    int runs() const { return runs_; }
    int shoppingRuns() const { return shoppingRuns_; }
    // Kills that left a temporary file behind: the game was in the middle of writing a save.
    int killsMidWrite() const { return killsMidWrite_; }
    const std::vector<std::string>& problems() const { return problems_; }
    const std::optional<SavedProgress>& first() const { return first_; }
    const std::optional<SavedProgress>& last() const { return last_; }

    void Start() {
        temporaries_ = Temporaries();
        watch_.Drain();
        changes_ = 0;
        killed_ = false;
        ++runs_;
        std::optional<SavedProgress::Item> item;
        if (last_ && runs_ % kShoppingEvery == 0) item = last_->CheapestAffordable();
        int most = kMostChangesBeforeKill;
        std::vector<std::string> args = PlayArgs(data_.path(), random_());
        if (item) {
            const fs::path script = scripts_.path() / "shopping.txt";
            std::ofstream(script) << ShoppingScript(*item);
            args = {"--headless", "--data-dir", data_.path().string(), "--script", script.string()};
            most = kMostChangesWhileShopping;
            ++shoppingRuns_;
        }
        target_ = std::uniform_int_distribution<int>(1, most)(random_);
        child_ = std::make_unique<ChildGame>(CHECKPOINT_BIN, args);
        if (!child_->started()) Fail("the game could not be started");
    }

    // Two entries: the folder's changes and the run's output.
    void Fill(pollfd* fds) const {
        fds[0] = {watch_.fd(), POLLIN, 0};
        fds[1] = {child_ ? child_->outputFd() : -1, POLLIN, 0};
    }

    void Serve(const pollfd* fds) {
        if (fds[0].revents & POLLIN) {
            changes_ += watch_.Drain();
            if (!killed_ && changes_ >= target_) {
                child_->Kill();
                killed_ = true;
            }
        }
        if ((fds[1].revents & (POLLIN | POLLHUP)) && !child_->DrainOutput()) Finish();
    }

  private:
    // The save's temporary files with their times; one that appeared or changed during a run that
    // was killed was being written when the kill came.
    std::vector<std::pair<std::string, fs::file_time_type>> Temporaries() const {
        std::vector<std::pair<std::string, fs::file_time_type>> found;
        for (const char* name : {"prefs.json.tmp", "prefs.json.bak.tmp"}) {
            std::error_code error;
            fs::file_time_type time = fs::last_write_time(data_.path() / name, error);
            if (!error) found.emplace_back(name, time);
        }
        return found;
    }

    void Fail(const std::string& what) {
        problems_.push_back(name_ + ", run " + std::to_string(runs_) + ": " + what);
    }

    void Finish() {
        int exitCode = 0;
        const bool wasKilled = child_->Wait(exitCode);
        if (wasKilled && killed_) {
            ++kills_;
        } else if (exitCode != 0) {
            Fail("the game ended with " + std::to_string(exitCode) + ":\n" + child_->outputTail());
        }
        Inspect();
        child_.reset();
        if (!done()) Start();
    }

    void Inspect() {
        const fs::path file = data_.path() / "prefs.json";
        if (killed_ && Temporaries() != temporaries_) ++killsMidWrite_;
        std::string problem;
        std::optional<SavedProgress> now = SavedProgress::Read(file, problem);
        if (!now) {
            // Only a kill before the very first save completed may leave no file at all.
            if (last_ || fs::exists(file)) Fail(problem);
            return;
        }
        if (last_)
            for (const std::string& behind : now->BehindOf(*last_))
                Fail(behind);
        std::vector<std::string> boot;
        CheckBoot(data_.path(), *now, boot);
        for (const std::string& line : boot)
            Fail(line);
        if (!first_) first_ = now;
        last_ = now;
    }

    TempDir data_;
    TempDir scripts_;
    FolderWatch watch_{data_.path()};
    std::mt19937_64 random_;
    std::string name_;
    std::unique_ptr<ChildGame> child_;
    std::optional<SavedProgress> first_;
    std::optional<SavedProgress> last_;
    std::vector<std::string> problems_;
    int target_ = 0;
    int changes_ = 0;
    bool killed_ = false;
    int kills_ = 0;
    int killsMidWrite_ = 0;
    std::vector<std::pair<std::string, fs::file_time_type>> temporaries_;
    int runs_ = 0;
    int shoppingRuns_ = 0;
};

}  // namespace

TEST(SaveCrash, KilledAtRandomMomentsTheSavesLoadAndNeverGoBack) {
    std::vector<std::unique_ptr<KilledFolder>> folders;
    for (int i = 0; i < kFolders; ++i) {
        folders.push_back(std::make_unique<KilledFolder>(i, kSeed + uint64_t(i)));
        folders.back()->Start();
    }
    for (;;) {
        std::vector<KilledFolder*> live;
        for (auto& folder : folders)
            if (!folder->done()) live.push_back(folder.get());
        if (live.empty()) break;
        std::vector<pollfd> fds(live.size() * 2);
        for (size_t i = 0; i < live.size(); ++i)
            live[i]->Fill(&fds[2 * i]);
        int ready = poll(fds.data(), fds.size(), kSilenceMs);
        ASSERT_GT(ready, 0) << "a run went silent for a minute";
        for (size_t i = 0; i < live.size(); ++i)
            live[i]->Serve(&fds[2 * i]);
    }
    for (auto& folder : folders) {
        for (const std::string& problem : folder->problems())
            ADD_FAILURE() << problem;
        EXPECT_EQ(folder->kills(), kKillsPerFolder);
        // The runs must have got somewhere, or nothing was ever at stake.
        ASSERT_TRUE(folder->last());
        EXPECT_GT(folder->last()->latestLevel, 1) << folder->last()->Describe();
        EXPECT_GT(folder->last()->money, UserData().money) << folder->last()->Describe();
        EXPECT_GT(folder->last()->owned.size(), folder->first()->owned.size())
            << "nothing was bought: " << folder->last()->Describe();
        // Some kills must have caught a save half written, or the hard case was never tried.
        EXPECT_GT(folder->killsMidWrite(), 0);
        std::cout << folder->kills() << " kills in " << folder->runs() << " runs (" << folder->shoppingRuns()
                  << " of them shopping), " << folder->killsMidWrite()
                  << " in the middle of writing a save; the save reached " << folder->last()->Describe()
                  << "\n";
    }
}

/*
 * Checks how Resources makes lazily registered assets ahead of time on a worker thread, and how a
 * later Load gets hold of them. Prepare queues an asset, or the ones a path was registered as
 * needing, and Load then hands over the result wherever the worker stands. Maker supplies the
 * clips, counts runs and living clips, and can hold a run at a gate so that the interleaving is
 * fixed. The functions and clips it hands out point back to their Maker, so every test declares
 * its makers before the Resources that uses them.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"

using namespace engine;

namespace {

struct Clip {
    int samples = 0;
};

// Counts the clips a maker has made that are still alive, and can hold a maker until the test opens
// it, so the test decides where the worker stands instead of the scheduler.
class Maker {
  public:
    explicit Maker(int samples, bool gated = false) : samples_(samples), gated_(gated) {}

    std::function<std::shared_ptr<const Clip>()> make() {
        return [this] {
            // The wait below gives the mutex up while the gate is shut, so Open, made and threads
            // can be called while a maker is held inside.
            std::unique_lock lock(mutex_);
            ++made_;
            threads_.push_back(std::this_thread::get_id());
            changed_.notify_all();
            changed_.wait(lock, [this] { return !gated_; });
            ++alive_;
            // The deleter takes the same mutex, so the last reference to a clip must not be
            // dropped while that mutex is held, and the Maker must outlive its clips.
            return std::shared_ptr<const Clip>(new Clip{samples_}, [this](const Clip* clip) {
                std::lock_guard gone(mutex_);
                --alive_;
                delete clip;
            });
        };
    }
    void Open() {
        std::lock_guard lock(mutex_);
        gated_ = false;
        changed_.notify_all();
    }
    // Blocks until the maker has begun once: from then on a thread is provably inside it.
    void WaitUntilBegun() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return made_ > 0; });
    }
    int made() {
        std::lock_guard lock(mutex_);
        return made_;
    }
    int alive() {
        std::lock_guard lock(mutex_);
        return alive_;
    }
    std::vector<std::thread::id> threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    const int samples_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool gated_;
    int made_ = 0;
    int alive_ = 0;
    std::vector<std::thread::id> threads_;
};

constexpr const char* kStage = "Prefabs/Stages/Next";
constexpr const char* kSong = "Audio/Song";
constexpr const char* kOther = "Audio/Other";

TEST(AssetPreparer, AnAssetKeptWhileUsedIsMadeAgainOnlyOnceNobodyHoldsIt) {
    Maker song(5);
    Resources resources;
    resources.RegisterLazy<Clip>(kSong, song.make(), Resources::Lazy::WhileUsed);
    std::shared_ptr<const Clip> playing = resources.Load<Clip>(kSong);
    EXPECT_EQ(resources.Load<Clip>(kSong), playing);
    EXPECT_EQ(song.made(), 1);
    // A weak pointer shows whether Resources holds a reference of its own: once playing is reset,
    // it must have expired.
    const std::weak_ptr<const Clip> seen = playing;
    playing.reset();
    EXPECT_TRUE(seen.expired());
    EXPECT_EQ(song.alive(), 0);
    ASSERT_TRUE(resources.Load<Clip>(kSong));
    EXPECT_EQ(song.made(), 2);
}

TEST(AssetPreparer, ALookUpTakesThePreparedAssetWhereverTheMakerStands) {
    struct Case {
        const char* name;
        bool workerBusyElsewhere;  // the worker is held in another maker, so it never begins this one
    };
    for (const Case& c : {Case{"not begun", true}, Case{"in the making", false}}) {
        SCOPED_TRACE(c.name);
        // The makers outlive the resources, whose worker may still be inside one when the case ends.
        Maker blocker(1, true);
        // Gated only in the second case. In the first, the looking-up thread runs this maker
        // itself and would wait for ever at a closed gate.
        Maker song(7, !c.workerBusyElsewhere);
        Resources resources;
        resources.RegisterLazy<Clip>(kOther, blocker.make(), Resources::Lazy::WhileUsed);
        resources.RegisterLazy<Clip>(kSong, song.make(), Resources::Lazy::WhileUsed);
        // The worker takes its jobs in order, so a gated first one keeps it from the second.
        resources.RegisterNeeds(kStage, c.workerBusyElsewhere ? std::vector<std::string>{kOther, kSong}
                                                              : std::vector<std::string>{kSong});
        resources.Prepare(kStage);
        EXPECT_TRUE(resources.Preparing(kSong));
        if (!c.workerBusyElsewhere) {
            // Opening only after the maker has begun rules out the main thread making the clip, so
            // Load must take the worker's.
            song.WaitUntilBegun();
            song.Open();
        }
        const std::shared_ptr<const Clip> taken = resources.Load<Clip>(kSong);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->samples, 7);
        EXPECT_EQ(song.made(), 1);
        EXPECT_FALSE(resources.Preparing(kSong));
        // Comparing the whole list also demands exactly one run: it holds this thread's id alone
        // when the worker was kept busy, and the worker's id otherwise.
        const bool madeHere = song.threads() == std::vector{std::this_thread::get_id()};
        EXPECT_EQ(madeHere, c.workerBusyElsewhere);
        // Lets a worker held in the blocker leave it, since the Resources destroyed at the end of
        // this pass waits for a running maker.
        blocker.Open();
    }
}

TEST(AssetPreparer, PreparingAgainLetsGoOfWhatNobodyTookAndSkipsWhatIsHeld) {
    Maker first(1);
    Maker second(2);
    Resources resources;
    resources.RegisterLazy<Clip>(kSong, first.make(), Resources::Lazy::WhileUsed);
    resources.RegisterLazy<Clip>(kOther, second.make(), Resources::Lazy::WhileUsed);
    resources.Prepare(kSong);
    const std::shared_ptr<const Clip> held = resources.Load<Clip>(kOther);
    resources.Prepare(kOther);
    EXPECT_FALSE(resources.Preparing(kSong));
    EXPECT_FALSE(resources.Preparing(kOther)) << "already made and held";
    ASSERT_TRUE(resources.Load<Clip>(kSong));
    EXPECT_EQ(resources.Load<Clip>(kOther), held);
    EXPECT_EQ(second.made(), 1);
    // Either count is right. The worker may not have begun before the second Prepare let the song
    // go, so Load makes it once, or it had, and Load makes it a second time.
    EXPECT_GE(first.made(), 1);
    EXPECT_LE(first.made(), 2);
}

TEST(AssetPreparer, ReplacingAPreparedAssetDropsWhatTheOldMakerPrepared) {
    Maker old(1);
    Maker replacement(9);
    Resources resources;
    resources.RegisterLazy<Clip>(kSong, old.make(), Resources::Lazy::WhileUsed);
    resources.Prepare(kSong);
    // The old maker may or may not have run by now; either way its clip with 1 sample must not
    // answer the Load below, which expects 9.
    resources.RegisterLazy<Clip>(kSong, replacement.make(), Resources::Lazy::WhileUsed);
    EXPECT_FALSE(resources.Preparing(kSong));
    EXPECT_EQ(resources.Load<Clip>(kSong)->samples, 9);
}

TEST(AssetPreparer, ShuttingDownWithAMakerRunningWaitsForItAndFreesEverything) {
    Maker running(3, true);
    Maker queued(4);
    auto resources = std::make_unique<Resources>();
    resources->RegisterLazy<Clip>(kSong, running.make(), Resources::Lazy::WhileUsed);
    resources->RegisterLazy<Clip>(kOther, queued.make(), Resources::Lazy::WhileUsed);
    resources->RegisterNeeds(kStage, {kSong, kOther});
    resources->Prepare(kStage);
    running.WaitUntilBegun();
    {
        // The reset blocks this thread until the running maker ends, so another thread has to open
        // the gate. The jthread joins at the end of the block, before the counts are read.
        std::jthread opener([&running] { running.Open(); });
        resources.reset();
    }
    EXPECT_EQ(running.made(), 1);
    EXPECT_EQ(running.alive(), 0);
    // The worker may pick up the queued job before it notices the shutdown, so none or one run is
    // allowed, but no clip may survive.
    EXPECT_LE(queued.made(), 1);
    EXPECT_EQ(queued.alive(), 0);
}

}  // namespace

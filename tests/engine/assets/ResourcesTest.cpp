/*
 * Checks Resources inside a World: what code registers, what files load by path, and how
 * asynchronous requests are read on a worker and delivered by a frame on the main thread. Most
 * tests run on ResourcesFixture, which gives each one its own folder, a log capture and a gate
 * that can hold reads. The usual order is to hold the reads, ask, step some frames, then open the
 * gate, wait for the reads and step once more to deliver. The fixture lets the worker run free of
 * the frames, while the tests outside it cover the frame-locked default, shutdown with requests
 * pending and the default root.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Stands in for an asset type some later part of the engine defines, such as an audio clip.
struct Clip {
    int samples = 0;
};

// An empty component, needed only because a routine is started on a component and ends with it.
class Host : public Component {};

// Counts its updates and notes the first frame in which an Update finds the watched request done;
// -1 means not yet. Since it looks from Update, a match with the delivering frame proves that
// delivery came before the updates.
class FrameCounter : public Component {
  public:
    int updates = 0;
    // Not owned: the test must keep the request alive for as long as frames are stepped.
    const ResourceRequestBase* watched = nullptr;
    int64_t doneSeenInFrame = -1;

  protected:
    void Update() override {
        ++updates;
        if (watched && watched->isDone() && doneSeenInFrame < 0) doneSeenInFrame = world().time().frameCount;
    }
};

// An asset folder of its own per test, with room beside it for files the game must never reach.
class ScratchFolder {
  public:
    // The process id and the test's full name make the folder unique, so test processes running
    // side by side do not share one. Whatever an earlier run left under the same name is cleared
    // first.
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        base_ =
            std::filesystem::temp_directory_path() / ("checkpoint-resources-" + std::to_string(::getpid()) +
                                                      "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(base_);
        std::filesystem::create_directories(root());
    }
    ~ScratchFolder() {
        // The overload taking an error code reports failure without throwing, which a destructor
        // must not do.
        std::error_code error;
        std::filesystem::remove_all(base_, error);
    }
    // A copy would delete the folder a second time, under the feet of the object still using it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& base() const { return base_; }
    // The root is one level below the base, so a file written straight into the base lies outside
    // what the game may load.
    std::filesystem::path root() const { return base_ / "assets"; }
    void Write(const std::filesystem::path& relative, std::string_view text) const {
        WriteAt(root() / relative, text);
    }
    static void WriteAt(const std::filesystem::path& path, std::string_view text) {
        // An ofstream creates the file but not its folders, so these have to exist first.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

  private:
    std::filesystem::path base_;
};

// Holds every read until the test opens it, so the test decides when a file "arrives" rather than the
// scheduler. A held read gives up when Resources asks it to stop.
class ReadGate {
  public:
    ResourceReader reader() {
        // The reader keeps a pointer to the gate, so the gate must outlive every Resources that
        // was given it.
        return [this](const std::filesystem::path& path,
                      const std::stop_token& stop) -> std::optional<std::vector<std::byte>> {
            {
                std::unique_lock lock(mutex_);
                ++entered_;
                changed_.notify_all();
                // Returns the predicate's value when woken by a stop: still false with the gate
                // shut, so the read ends with nothing. This is what lets a world be destroyed
                // while a read is held. Waiting on a stop token needs condition_variable_any.
                if (!changed_.wait(lock, stop, [this] { return open_; })) return std::nullopt;
            }
            // The lock is already released here, so the file is read without blocking Open or
            // reads.
            return ReadResourceFile(path, stop);
        };
    }
    void Open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Blocks until `count` reads have begun: from then on the worker is provably busy with them.
    void WaitUntilEntered(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= count; });
    }
    int reads() {
        std::lock_guard lock(mutex_);
        return entered_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool open_ = false;
    int entered_ = 0;
};

Object& BuildMenu(World& world, Object* parent) {
    Object& menu = world.CreateObject("Menu", parent);
    world.CreateObject("Play", &menu);
    return menu;
}

// The order of the members matters. The world is declared after the gate, the folder and the log,
// so it is destroyed first and its worker is gone before anything the worker may be using. The
// resources reference comes after the world because the world owns the object behind it.
struct ResourcesFixture : ::testing::Test {
    LogCapture log;
    ScratchFolder folder;
    ReadGate gate;
    World world;
    Resources& resources = FreeRunning(world.Emplace<Resources>(folder.root()));
    const std::thread::id mainThread = std::this_thread::get_id();

    // Most of these tests hold reads across frames to see what the worker's own timing does; a
    // frame-locked world would wait for the gate instead.
    static Resources& FreeRunning(Resources& resources) {
        resources.SetLoadTiming(Resources::LoadTiming::FreeRunning);
        return resources;
    }

    void Frame() { world.Step(1.0 / 60.0); }
    // Affects reads asked for from here on; files already cached and registered assets are still
    // answered from memory.
    void HoldReads() { resources.SetReader(gate.reader()); }
    // Lets the worker finish whatever it holds, then runs the frame that delivers it.
    void ReleaseAndDeliver() {
        gate.Open();
        // The gate has to be open before this wait, or the held read would never finish. It is not
        // shut again, so later reads in the same test pass straight through.
        resources.WaitForReads();
        Frame();
    }
    // Counts what was logged since the last log.Take(), or since the start of the test if there
    // was none.
    size_t Warnings() const {
        size_t count = 0;
        for (const LogLine& line : log.lines())
            count += line.level == LogLevel::Warning;
        return count;
    }
};

}  // namespace

TEST_F(ResourcesFixture, RegisteredTemplateLoadsByPathAndInstantiates) {
    int built = 0;
    resources.RegisterTemplate("Prefabs/UI/Menu", [&built](World& w, Object* parent) -> Object& {
        ++built;
        return BuildMenu(w, parent);
    });

    std::optional<Template> menu = resources.LoadTemplate("Prefabs/UI/Menu");
    ASSERT_TRUE(menu);
    Object& canvas = world.CreateObject("Canvas");
    Object& made = world.Instantiate(*menu, &canvas);
    // The object given as parent reaches the builder, so the menu hangs under the canvas here and
    // stands at the top level when instantiated without one below.
    EXPECT_EQ(made.Path(), "Canvas/Menu");
    EXPECT_NE(world.FindObject("Canvas/Menu/Play"), nullptr);

    // Every load builds a fresh tree; the spelling of the path does not matter once normalized.
    std::shared_ptr<const Template> again = resources.Load<Template>("./Prefabs//UI/Menu");
    ASSERT_TRUE(again);
    world.Instantiate(*again);
    // One build for each of the two Instantiate calls; loading the template does not run the
    // builder.
    EXPECT_EQ(built, 2);
    EXPECT_NE(world.FindObject("Menu/Play"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesFixture, FileLoadsByPathWithOrWithoutItsExtensionAndIsReadOnce) {
    folder.Write("Stages/1-1.json", R"({"lanes":3})");
    int reads = 0;
    resources.SetReader([&reads](const std::filesystem::path& path, const std::stop_token& stop) {
        ++reads;
        return ReadResourceFile(path, stop);
    });

    std::shared_ptr<const TextAsset> stage = resources.Load<TextAsset>("Stages/1-1");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->text(), R"({"lanes":3})");
    EXPECT_EQ(stage->name(), "1-1");
    EXPECT_EQ(stage->bytes().size(), stage->text().size());
    // The same pointer, not just equal text: both spellings lead to one cached asset, which is why
    // the three loads cost a single read.
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1.json"), stage);
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1"), stage);
    EXPECT_EQ(reads, 1);
}

TEST_F(ResourcesFixture, PathsWithoutAKnownExtensionProbeTheKnownOnesInOrder) {
    // Each file contains its own name, so the text that comes back tells which file was picked.
    for (const char* file : {"Both.json", "Both.txt", "Only.txt", "Level.2.txt", "Upper.JSON", "notes.md"})
        folder.Write(file, file);
    struct Case {
        const char* path;
        const char* file;  // whose contents come back; null for none
    };
    const Case cases[] = {
        {"Both", "Both.json"},       // .json is probed before .txt
        {"Both.txt", "Both.txt"},    // a known extension names that file only
        {"Only", "Only.txt"},        //
        {"Level.2", "Level.2.txt"},  // ".2" is not an extension anything loads
        {"Upper.JSON", "Upper.JSON"},
        {"Upper", nullptr},  // probing appends lower-case extensions only
        {"notes", "notes.md"},
        {"notes.json", nullptr},  // a known extension is not swapped for another
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::shared_ptr<const TextAsset> asset = resources.Load<TextAsset>(c.path);
        if (!c.file) {
            EXPECT_EQ(asset, nullptr);
            continue;
        }
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->text(), c.file);
    }
    // The two paths that find nothing stay silent too: a missing file is no reason for a warning.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesFixture, MissingPathsYieldNothingWithoutAWarning) {
    folder.Write("Stages/1-1.json", "{}");
    EXPECT_EQ(resources.Load<TextAsset>("Stages/9-9"), nullptr);
    EXPECT_EQ(resources.Load<TextAsset>("Stages"), nullptr);  // a folder is not a file
    EXPECT_FALSE(resources.LoadTemplate("Prefabs/Nothing"));

    std::shared_ptr<ResourceRequest<TextAsset>> request = resources.LoadAsync<TextAsset>("Stages/9-9");
    resources.WaitForReads();
    Frame();
    EXPECT_TRUE(request->isDone());
    // A missing file is a finished request with no asset, which callers can tell apart from a
    // request cancelled at shutdown.
    EXPECT_FALSE(request->cancelled());
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_TRUE(log.lines().empty());

    // Absence is not remembered: a file that appears later is found.
    folder.Write("Stages/9-9.json", "late");
    std::shared_ptr<const TextAsset> late = resources.Load<TextAsset>("Stages/9-9");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->text(), "late");
}

TEST_F(ResourcesFixture, AskingForAnotherTypeThanTheStoredOneYieldsNothingAndWarns) {
    resources.Register<Clip>("Sounds/click", std::make_shared<const Clip>(Clip{441}));
    resources.RegisterTemplate("Prefabs/Coin", BuildMenu);
    folder.Write("Stages/1-1.json", "{}");
    folder.Write("Stages/1-2.json", "{}");
    // Puts this file in the cache, so that the wrong-type checks below cover a cached file (1-1)
    // as well as one that has yet to be read (1-2).
    ASSERT_TRUE(resources.Load<TextAsset>("Stages/1-1"));

    EXPECT_FALSE(resources.LoadTemplate("Sounds/click"));
    EXPECT_TRUE(log.Contains("\"Sounds/click\" is a (anonymous namespace)::Clip", LogLevel::Warning));
    EXPECT_EQ(resources.Load<Clip>("Prefabs/Coin"), nullptr);
    EXPECT_EQ(resources.Load<Clip>("Stages/1-1"), nullptr);
    EXPECT_TRUE(log.Contains("\"Stages/1-1\" is a engine::TextAsset", LogLevel::Warning));
    EXPECT_EQ(resources.Load<TextAsset>("Sounds/click"), nullptr);

    auto cached = resources.LoadAsync<Clip>("Stages/1-1");
    // The cached asset's type is known at once, so the mismatch is settled inside the call. The
    // request for 1-2 has to wait for its read before the type can be compared.
    EXPECT_TRUE(cached->isDone());
    EXPECT_EQ(cached->asset(), nullptr);
    auto read = resources.LoadAsync<Clip>("Stages/1-2");
    resources.WaitForReads();
    Frame();
    EXPECT_TRUE(read->isDone());
    EXPECT_EQ(read->asset(), nullptr);
    // One warning for each mismatch: four from the synchronous loads above, one from the cached
    // request and one from the request that needed a read.
    EXPECT_EQ(Warnings(), 6u);

    // Asked for as what they are, all of them load.
    std::shared_ptr<const Clip> click = resources.Load<Clip>("Sounds/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->samples, 441);
    EXPECT_TRUE(resources.LoadTemplate("Prefabs/Coin"));
    EXPECT_TRUE(resources.Load<TextAsset>("Stages/1-2"));
    // Unchanged: the refusals left the stored assets intact, and asking with the right type adds
    // no warning.
    EXPECT_EQ(Warnings(), 6u);
}

TEST_F(ResourcesFixture, PathsThatCouldLeaveTheRootAreRefusedWithAWarning) {
    // This file really exists, so a path that escaped the root would return its text instead of
    // passing as merely missing.
    ScratchFolder::WriteAt(folder.base() / "secret.json", "secret");
    folder.Write("Stages/1-1.json", "{}");
    int reads = 0;
    resources.SetReader([&reads](const std::filesystem::path& path, const std::stop_token& stop) {
        ++reads;
        return ReadResourceFile(path, stop);
    });

    const std::string absolute = (folder.base() / "secret.json").string();
    // The rule looks at the spelling, not only at where the path ends: "Stages/../1-1" would stay
    // inside the root and is refused all the same. So are backslashes, absolute paths, and paths
    // such as "" and "./" that name no file.
    for (const std::string& path :
         {std::string("../secret"), std::string("../secret.json"), std::string("Stages/../../secret"),
          std::string("Stages/../1-1"), std::string("a/./../.."), absolute, std::string("/secret.json"),
          std::string("Stages\\1-1"), std::string(""), std::string("./")}) {
        SCOPED_TRACE(path);
        // Empties the log so that each path is judged by its own warnings.
        log.Take();
        EXPECT_EQ(resources.Load<TextAsset>(path), nullptr);
        std::shared_ptr<ResourceRequest<TextAsset>> request = resources.LoadAsync<TextAsset>(path);
        EXPECT_TRUE(request->isDone());
        EXPECT_EQ(request->asset(), nullptr);
        // One from Load and one from LoadAsync, each of which checks the path itself.
        EXPECT_EQ(Warnings(), 2u);
        EXPECT_TRUE(log.Contains("refused", LogLevel::Warning));
    }
    // The refusal comes before any file access, whichever of the two calls was used.
    EXPECT_EQ(reads, 0);

    log.Take();
    // Registering goes by the same path rule as loading.
    resources.Register<Clip>("../Sounds/click", std::make_shared<const Clip>());
    EXPECT_TRUE(log.Contains("refused", LogLevel::Warning));
}

TEST_F(ResourcesFixture, AsyncLoadsOfWhatIsInMemoryAreDoneBeforeTheCallReturns) {
    resources.RegisterTemplate("Prefabs/UI/Menu", BuildMenu);
    folder.Write("Stages/1-1.json", "{}");
    std::shared_ptr<const TextAsset> cached = resources.Load<TextAsset>("Stages/1-1");
    // From here a read would stall on the gate and leave its request pending.
    HoldReads();

    std::vector<std::string> calls;
    auto menu = resources.LoadTemplateAsync("Prefabs/UI/Menu", [&calls](std::shared_ptr<const Template> t) {
        calls.push_back(t ? "menu" : "none");
    });
    // Checked straight after the call, with no frame stepped: the callback already ran inside
    // LoadTemplateAsync.
    EXPECT_EQ(calls, (std::vector<std::string>{"menu"}));
    EXPECT_TRUE(menu->isDone());
    EXPECT_EQ(menu->progress(), 1.0f);
    ASSERT_TRUE(menu->asset());
    world.Instantiate(*menu->asset());
    EXPECT_NE(world.FindObject("Menu/Play"), nullptr);

    auto stage = resources.LoadAsync<TextAsset>("Stages/1-1.json");
    EXPECT_TRUE(stage->isDone());
    EXPECT_EQ(stage->asset(), cached);
    // A callback added to a finished request runs at once as well.
    stage->OnDone([&calls](std::shared_ptr<const TextAsset> t) { calls.push_back(t ? "stage" : "none"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"menu", "stage"}));
    EXPECT_EQ(resources.pendingCount(), 0u);
    // Shows that none of the requests above fell back on the file system.
    EXPECT_EQ(gate.reads(), 0);
}

TEST_F(ResourcesFixture, ALazyAssetIsMadeOnceOnItsFirstLookUpInsideThatCall) {
    int made = 0;
    resources.RegisterLazy<Clip>("Sounds/beat", [&made] {
        ++made;
        return std::make_shared<const Clip>(Clip{800});
    });
    // Registering only stores the maker.
    EXPECT_EQ(made, 0);
    // Asked for as another type it is still refused, and made to be checked.
    EXPECT_FALSE(resources.LoadTemplate("Sounds/beat"));
    // The type can only be compared on a made asset, so even the refused look-up runs the maker.
    // The result is kept, and the count is still 1 after the loads below.
    EXPECT_EQ(made, 1);

    HoldReads();
    std::shared_ptr<const Clip> seen;
    // The callback has run by the time the call returns, so seen can be checked without stepping a
    // frame.
    auto request =
        resources.LoadAsync<Clip>("Sounds/beat", [&seen](std::shared_ptr<const Clip> c) { seen = c; });
    EXPECT_TRUE(request->isDone());
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->samples, 800);
    EXPECT_EQ(resources.Load<Clip>("Sounds/beat"), seen);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(gate.reads(), 0);
}

TEST_F(ResourcesFixture, FileReadsOffTheFrameAndArrivesOnTheMainThreadInTheNextFrame) {
    folder.Write("Stages/1-1.json", R"({"lanes":3})");
    HoldReads();
    FrameCounter& counter = world.CreateObject("Counter").AddComponent<FrameCounter>();
    std::vector<std::pair<int64_t, std::thread::id>> calls;
    std::string text;
    auto request = resources.LoadAsync<TextAsset>("Stages/1-1", [&](std::shared_ptr<const TextAsset> asset) {
        calls.emplace_back(world.time().frameCount, std::this_thread::get_id());
        text = asset ? std::string(asset->text()) : "none";
    });
    // A bare pointer into the request; the local shared pointer keeps it alive until the end of
    // the test.
    counter.watched = request.get();
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);
    EXPECT_EQ(resources.pendingCount(), 1u);

    gate.WaitUntilEntered(1);  // the worker is inside the read from here on
    for (int i = 0; i < 10; ++i)
        Frame();
    // Ten frames pass while the read is held, so a free-running load does not stall the world.
    EXPECT_EQ(counter.updates, 10);
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(calls.empty());

    // Done by hand instead of through ReleaseAndDeliver, so the state between the finished read
    // and the delivering frame can be checked.
    gate.Open();
    resources.WaitForReads();
    // Read and parsed, but only a frame phase on the main thread hands it over.
    EXPECT_FALSE(request->isDone());
    Frame();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(request->cancelled());
    EXPECT_EQ(request->progress(), 1.0f);
    ASSERT_EQ(calls.size(), 1u);
    // Frames count from 1: the ten held frames are 1 to 10, and the next one delivers.
    EXPECT_EQ(calls[0].first, 11);
    EXPECT_EQ(calls[0].second, mainThread);
    EXPECT_EQ(text, R"({"lanes":3})");
    // Delivered before that frame's updates ran.
    EXPECT_EQ(counter.doneSeenInFrame, 11);
    EXPECT_EQ(resources.pendingCount(), 0u);

    auto again = resources.LoadAsync<TextAsset>("Stages/1-1.json");
    EXPECT_TRUE(again->isDone());
    EXPECT_EQ(again->asset(), request->asset());
    // The second request names the file with its extension and is still served from the cache, so
    // the gate saw only the first read.
    EXPECT_EQ(gate.reads(), 1);
}

// A disk slower than a frame: with the worker left to its own timing, the load below would still be
// reading when the first frame came round.
std::optional<std::vector<std::byte>> SlowRead(const std::filesystem::path& path,
                                               const std::stop_token& stop) {
    // Longer than the 1/60 second, about 17 ms, that a frame stands for, so a frame that did not
    // wait would run its updates before the read was over.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return ReadResourceFile(path, stop);
}

TEST(ResourcesTiming, FrameLockedFramesWaitForTheReadsAskedBeforeThemHoweverSlow) {
    ScratchFolder folder;
    folder.Write("a.json", "a");
    folder.Write("b.json", "b");
    World world;
    Resources& resources = world.Emplace<Resources>(folder.root());
    // Pins the default, since the fixture used elsewhere switches it to FreeRunning.
    ASSERT_EQ(resources.loadTiming(), Resources::LoadTiming::FrameLocked) << "the default";
    resources.SetReader(SlowRead);
    FrameCounter& counter = world.CreateObject("Counter").AddComponent<FrameCounter>();
    std::shared_ptr<ResourceRequest<TextAsset>> second;
    // The second load is asked from the callback of the first, that is while the first frame is
    // delivering, to show where the line between frames is drawn.
    auto first =
        resources.LoadAsync<TextAsset>("a", [&](auto) { second = resources.LoadAsync<TextAsset>("b"); });
    counter.watched = first.get();

    world.Step(1.0 / 60.0);
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(counter.doneSeenInFrame, 1) << "delivered before the first frame's updates";
    ASSERT_TRUE(second);
    // If a frame also waited for reads asked during its own delivery, a chain of loads could hold
    // it for as long as the chain went on.
    EXPECT_FALSE(second->isDone()) << "asked during the frame, so it belongs to the next one";
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(second->isDone());
    ASSERT_TRUE(second->asset());
    EXPECT_EQ(second->asset()->text(), "b");
}

TEST_F(ResourcesFixture, LoadsOfOnePathInFlightShareOneRead) {
    folder.Write("Stages/1-1.json", "{}");
    HoldReads();
    int calls = 0;
    // A missing asset adds 100, so the total of 2 expected below means two callbacks that both got
    // an asset; one failure among them would give 101.
    auto count = [&calls](std::shared_ptr<const TextAsset> asset) { calls += asset ? 1 : 100; };
    auto first = resources.LoadAsync<TextAsset>("Stages/1-1", count);
    auto second = resources.LoadAsync<TextAsset>("./Stages/1-1", count);
    auto wrongType = resources.LoadAsync<Clip>("Stages/1-1");
    // Every caller has a request of its own, the one with the wrong type included, even though a
    // single read serves them all.
    EXPECT_EQ(resources.pendingCount(), 3u);

    ReleaseAndDeliver();
    EXPECT_TRUE(first->isDone() && second->isDone() && wrongType->isDone());
    ASSERT_TRUE(first->asset());
    EXPECT_EQ(first->asset(), second->asset());
    // The type is compared for each request at delivery, so the mismatch leaves the other two
    // requests on the same read untouched.
    EXPECT_EQ(wrongType->asset(), nullptr);
    EXPECT_TRUE(log.Contains("is a engine::TextAsset", LogLevel::Warning));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(gate.reads(), 1);
}

TEST_F(ResourcesFixture, AFileAskedForUnderTwoNamesIsOneAsset) {
    folder.Write("Stages/1-1.json", "{}");
    HoldReads();
    // Without its extension the path is known to mean the .json file only after probing, so the
    // two requests look different when asked and must come together on one asset later.
    auto byName = resources.LoadAsync<TextAsset>("Stages/1-1");
    auto byFile = resources.LoadAsync<TextAsset>("Stages/1-1.json");
    ReleaseAndDeliver();
    ASSERT_TRUE(byName->asset());
    EXPECT_EQ(byFile->asset(), byName->asset());
    // A later load gets that same asset as well, so the cache holds one copy rather than one for
    // each name.
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1.json"), byName->asset());
}

TEST_F(ResourcesFixture, ARoutineAwaitingALoadResumesOnceItArrives) {
    folder.Write("Stages/1-1.json", "stage one");
    resources.RegisterTemplate("Prefabs/Coin", BuildMenu);
    HoldReads();
    Host& host = world.CreateObject("Host").AddComponent<Host>();
    std::vector<std::string> steps;
    // The lambda captures nothing and takes references as parameters. A coroutine keeps its
    // parameters in its own frame, while captures would die with the temporary lambda at the end
    // of this statement. The objects referred to must still outlive the routine.
    host.StartRoutine([](Resources& r, std::vector<std::string>& out) -> Routine {
        std::shared_ptr<const Template> coin = co_await r.LoadTemplateAsync("Prefabs/Coin");
        out.push_back(coin ? "coin" : "no coin");
        std::shared_ptr<const TextAsset> stage = co_await r.LoadAsync<TextAsset>("Stages/1-1");
        out.push_back(stage ? std::string(stage->text()) : "no stage");
    }(resources, steps));
    // What is in memory does not suspend the routine at all.
    EXPECT_EQ(steps, (std::vector<std::string>{"coin"}));

    // From here the second await is held by the gate, so the five frames below cannot resume the
    // routine by luck of timing.
    gate.WaitUntilEntered(1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(steps, (std::vector<std::string>{"coin"}));

    ReleaseAndDeliver();
    // One frame both delivers the file and resumes the routine, which then runs to its end and
    // leaves the running count at 0.
    EXPECT_EQ(steps, (std::vector<std::string>{"coin", "stage one"}));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(ResourcesFixture, AnAwaitingRoutineStoppedMidLoadLeavesTheLoadToFinish) {
    folder.Write("Stages/1-1.json", "{}");
    HoldReads();
    Object& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    bool resumed = false;
    host.StartRoutine([](Resources& r, bool& flag) -> Routine {
        co_await r.LoadAsync<TextAsset>("Stages/1-1");
        flag = true;
    }(resources, resumed));
    // A second request on the same read, not tied to the host, shows whether stopping the routine
    // harms the load.
    auto other = resources.LoadAsync<TextAsset>("Stages/1-1");
    // Takes the host with it and so stops its routine, which is still suspended on the held read.
    // The frames that follow let the destruction take effect before the file arrives.
    world.Destroy(object);
    Frame();
    Frame();

    ReleaseAndDeliver();
    EXPECT_TRUE(other->isDone());
    EXPECT_TRUE(other->asset());
    // The delivery must not reach into the destroyed routine, so its flag stays unset although the
    // load itself succeeds.
    EXPECT_FALSE(resumed);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(ResourcesFixture, FileLoadersPlugInByExtensionAndParseOnTheWorkerForAsyncLoads) {
    // The loader may run on the worker as well as here, so the list it fills needs a lock.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::thread::id>> parsed;
    // Extensions are accepted with or without the dot and in either case: "wav" serves beep.wav
    // and ".OGG" serves hum.ogg.
    resources.RegisterFileLoader<Clip>(
        {"wav", ".OGG"}, [&](const std::filesystem::path& path, std::span<const std::byte> bytes) {
            std::lock_guard lock(mutex);
            parsed.emplace_back(path.string(), std::this_thread::get_id());
            return std::make_shared<const Clip>(Clip{int(bytes.size())});
        });
    folder.Write("Sounds/beep.wav", "1234");
    folder.Write("Sounds/hum.ogg", "12");

    std::shared_ptr<const Clip> beep = resources.Load<Clip>("Sounds/beep");
    ASSERT_TRUE(beep);
    // The sample count is the byte count of the file, 4 for "1234" and 2 for "12", which shows
    // that each file's own bytes reached the loader.
    EXPECT_EQ(beep->samples, 4);
    auto hum = resources.LoadAsync<Clip>("Sounds/hum");
    resources.WaitForReads();
    Frame();
    ASSERT_TRUE(hum->asset());
    EXPECT_EQ(hum->asset()->samples, 2);

    std::lock_guard lock(mutex);
    ASSERT_EQ(parsed.size(), 2u);
    // The loader is given the path relative to the root, with the extension found by probing.
    EXPECT_EQ(parsed[0].first, "Sounds/beep.wav");
    // A synchronous Load parses on the calling thread, while the asynchronous one parses on the
    // worker, so a loader must not rely on main-thread state.
    EXPECT_EQ(parsed[0].second, mainThread);
    EXPECT_EQ(parsed[1].first, "Sounds/hum.ogg");
    EXPECT_NE(parsed[1].second, mainThread);
}

TEST_F(ResourcesFixture, AFileItsLoaderRejectsYieldsNothingWithAWarning) {
    resources.RegisterFileLoader<Clip>(
        {".empty"},
        [](const std::filesystem::path&, std::span<const std::byte>) -> std::shared_ptr<const Clip> {
            return nullptr;
        });
    resources.RegisterFileLoader<Clip>(
        {".bad"},
        [](const std::filesystem::path&, std::span<const std::byte>) -> std::shared_ptr<const Clip> {
            throw std::runtime_error("no RIFF header");
        });
    folder.Write("Sounds/a.empty", "");
    folder.Write("Sounds/b.bad", "?");

    EXPECT_EQ(resources.Load<Clip>("Sounds/a"), nullptr);
    // The warning names the file that was found, with its extension, not the path that was asked
    // for.
    EXPECT_TRUE(log.Contains("\"Sounds/a.empty\" could not be read", LogLevel::Warning));
    auto bad = resources.LoadAsync<Clip>("Sounds/b");
    resources.WaitForReads();
    Frame();
    EXPECT_TRUE(bad->isDone());
    EXPECT_EQ(bad->asset(), nullptr);
    // An exception thrown on the worker does not escape it: the request ends without an asset, and
    // the exception's text appears in the warning.
    EXPECT_TRUE(log.Contains("no RIFF header", LogLevel::Warning));

    log.Take();
    resources.RegisterFileLoader<Clip>({"", ".", "tar.gz", "a/b"},
                                       [](const std::filesystem::path&, std::span<const std::byte>) {
                                           return std::make_shared<const Clip>();
                                       });
    // One warning for each of the four entries: an empty extension, a bare dot, one with a dot
    // inside and one with a slash.
    EXPECT_EQ(Warnings(), 4u);
}

TEST_F(ResourcesFixture, WhatCodeRegistersShadowsAFileUntilUnregistered) {
    folder.Write("Stages/1-1.json", "file");
    resources.Register<TextAsset>("Stages/1-1",
                                  std::make_shared<const TextAsset>("1-1", std::string("code")));
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1")->text(), "code");
    // True because something was registered there. The second call below returns false although
    // the file is cached under that path by then, so Unregister concerns only what code
    // registered.
    EXPECT_TRUE(resources.Unregister("Stages/1-1"));
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1")->text(), "file");
    EXPECT_FALSE(resources.Unregister("Stages/1-1"));
}

TEST_F(ResourcesFixture, ChangingTheRootForgetsFilesCachedFromTheOldOne) {
    const std::filesystem::path other = folder.base() / "other";
    folder.Write("Stages/1-1.json", "old 1-1");
    folder.Write("Stages/1-2.json", "old 1-2");
    ScratchFolder::WriteAt(other / "Stages/1-1.json", "new 1-1");
    ScratchFolder::WriteAt(other / "Stages/1-2.json", "new 1-2");
    // Fills the cache from the old root with 1-1, while 1-2 is left for the read that is in flight
    // during the change.
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1")->text(), "old 1-1");

    HoldReads();
    auto inFlight = resources.LoadAsync<TextAsset>("Stages/1-2");
    // Makes sure the read has started with a path under the old root before the root moves.
    gate.WaitUntilEntered(1);
    resources.SetRoot(other);
    EXPECT_EQ(resources.root(), other);
    // Asked after the change, the same path needs a read of its own from the new root.
    auto afterChange = resources.LoadAsync<TextAsset>("Stages/1-2");

    ReleaseAndDeliver();
    ASSERT_TRUE(inFlight->asset() && afterChange->asset());
    // A request keeps to the root it was asked under, so it still delivers the old text after the
    // change.
    EXPECT_EQ(inFlight->asset()->text(), "old 1-2");
    EXPECT_EQ(afterChange->asset()->text(), "new 1-2");
    // The old text delivered above must not have been cached for the new root, or this load would
    // return it.
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-2")->text(), "new 1-2");
    EXPECT_EQ(resources.Load<TextAsset>("Stages/1-1")->text(), "new 1-1");
}

TEST(ResourcesShutdown, DestroyingTheWorldWithReadsPendingCancelsThemWithoutHanging) {
    LogCapture log;
    ScratchFolder folder;
    ReadGate gate;
    folder.Write("a.json", "a");
    folder.Write("b.json", "b");
    // Kept outside the block, so the requests can be examined after the world and its Resources
    // are gone.
    std::shared_ptr<ResourceRequest<TextAsset>> running, queued;
    int calls = 0;
    bool resumed = false;
    {
        World world;
        Resources& resources = world.Emplace<Resources>(folder.root());
        // With the frame-locked default the Step below would wait for a read that the gate never
        // lets through.
        resources.SetLoadTiming(Resources::LoadTiming::FreeRunning);
        resources.SetReader(gate.reader());
        running = resources.LoadAsync<TextAsset>("a", [&calls](auto) { ++calls; });
        queued = resources.LoadAsync<TextAsset>("b", [&calls](auto) { ++calls; });
        Host& host = world.CreateObject("Host").AddComponent<Host>();
        host.StartRoutine([](std::shared_ptr<ResourceRequest<TextAsset>> request, bool& flag) -> Routine {
            co_await request;
            flag = true;
        }(running, resumed));
        // The worker is stuck inside the first read, the second waits behind it.
        gate.WaitUntilEntered(1);
        // A frame with both reads still pending: it must neither deliver nor wait for them.
        world.Step(1.0 / 60.0);
    }
    // Getting here at all shows that the shutdown did not hang. The gate is never opened, so the
    // held read ended through its stop token.
    EXPECT_TRUE(running->isDone() && running->cancelled());
    EXPECT_TRUE(queued->isDone() && queued->cancelled());
    EXPECT_EQ(running->asset(), nullptr);
    EXPECT_EQ(running->progress(), 0.0f);
    // Cancelling makes a request done but runs no callback and resumes no routine, so game code is
    // not called while the world is being taken down.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(resumed);
    // The queued read was dropped without being started.
    EXPECT_EQ(gate.reads(), 1);

    // Cancelled requests ignore callbacks added later too.
    running->OnDone([&calls](auto) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ResourcesShutdown, AReadFinishedButNotYetDeliveredIsCancelled) {
    ScratchFolder folder;
    folder.Write("a.json", "a");
    std::shared_ptr<ResourceRequest<TextAsset>> request;
    int calls = 0;
    {
        World world;
        Resources& resources = world.Emplace<Resources>(folder.root());
        request = resources.LoadAsync<TextAsset>("a", [&calls](auto) { ++calls; });
        // The read is over, but no frame is stepped, so its result is still waiting for delivery
        // when the world ends.
        resources.WaitForReads();
    }
    // The finished bytes are dropped: what counts is delivery, so the request ends as cancelled,
    // with no asset and no callback.
    EXPECT_TRUE(request->cancelled());
    EXPECT_EQ(request->asset(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST(ResourcesDefaults, TheRootDefaultsToAssetsUnderTheWorkingDirectory) {
    World world;
    // No Emplace comes first, so this is the Resources a world provides by itself, with a root
    // that follows the process's working directory.
    EXPECT_EQ(world.Get<Resources>().root(), std::filesystem::current_path() / "assets");
}

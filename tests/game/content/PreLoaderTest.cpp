/*
 * Checks the routines that load a template or an audio clip by path and hand the result to a
 * callback. A routine started on the runner delivers in a later fixed step, so tests start it,
 * advance some frames and then look at what the callback recorded. A path that yields nothing of
 * the wanted kind still calls back once, with null. Stopping the routine before its delivery means
 * no callback at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/PreLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"
#include "tests/game/content/ContentFixture.h"

namespace {

// Carries no behaviour; finding it on an instance shows that the registered template built that
// object.
class Marker : public engine::Component {};

// A template whose root starts active and carries a marker, with a child placed locally.
engine::Template Screen(const std::string& name) {
    // The name is captured by value, because the returned template is called long after this
    // function's argument is gone.
    return [name](engine::World& world, engine::Object* parent) -> engine::Object& {
        engine::Object& root = world.CreateObject(name, parent);
        root.AddComponent<Marker>();
        root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
        root.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        return root;
    };
}

engine::ClipPtr Beep() {
    return std::make_shared<const engine::AudioClip>("Beep", 8000, 1, std::vector<float>(80, 0.1f));
}

class PreLoaderTest : public ContentFixture {
  protected:
    // One path holds a template and the other a clip, so tests can also ask for each with the
    // wrong loader.
    PreLoaderTest() {
        resources().RegisterTemplate("Prefabs/UI/Menu", Screen("Menu"));
        resources().Register("Audio/SFX/Beep", Beep());
    }

    // Every callback with the fixed step it arrived in.
    struct Delivery {
        engine::Object* instance;
        uint64_t step;
        // Read inside the callback, before the active flag is applied; also false when there is no
        // instance.
        bool activeSeen;
    };
    // The callback keeps a reference to the list, so the list must live until the routine has
    // delivered or been stopped.
    PreLoader::ObjectCallback Record(std::vector<Delivery>& into) {
        return [this, &into](engine::Object* instance) {
            // The instance is tested before it is asked for its state, since a missing path
            // delivers null.
            into.push_back({instance, fixedSteps(), instance && instance->activeSelf()});
        };
    }
};

TEST_F(PreLoaderTest, MissingPathWarnsWithThePathVerbatimAndDeliversNoneOnce) {
    engine::LogCapture log;
    std::vector<Delivery> got;
    const std::string path = "Prefabs/UI/No Such Screen (v2)";
    runner->StartRoutine(PreLoader::Load(path, Record(got)));
    // More steps than a delivery needs, so a second callback would be caught by the size check.
    FixedFrames(5);

    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].instance, nullptr);
    EXPECT_TRUE(
        log.Contains("This Path: Prefabs/UI/No Such Screen (v2) may not be found, therefore return null",
                     engine::LogLevel::Warning));
}

TEST_F(PreLoaderTest, AnAudioClipAskedForAsATemplateCountsAsMissing) {
    engine::LogCapture log;
    std::vector<Delivery> got;
    // Taken before the load, to show that refusing an asset of the wrong kind leaves no object
    // behind.
    const size_t objectsBefore = world->objectCount();
    runner->StartRoutine(PreLoader::Load("Audio/SFX/Beep", Record(got)));
    FixedFrames(3);

    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].instance, nullptr);
    EXPECT_TRUE(log.Contains(PreLoader::MissingText("Audio/SFX/Beep"), engine::LogLevel::Warning));
    EXPECT_EQ(world->objectCount(), objectsBefore);
}

TEST_F(PreLoaderTest, ATemplateAlreadyInMemoryStillArrivesOneFixedStepLater) {
    std::vector<Delivery> got;
    // Read before the start, because the delivery is expected in exactly the next fixed step even
    // though the template needs no loading.
    const uint64_t startStep = fixedSteps();
    runner->StartRoutine(PreLoader::Load("Prefabs/UI/Menu", Record(got)));
    EXPECT_TRUE(got.empty()) << "the callback must never run inside the starting call";

    FixedFrames(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].step, startStep + 1);
    ASSERT_NE(got[0].instance, nullptr);
    EXPECT_NE(got[0].instance->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(got[0].instance->parent(), nullptr);

    FixedFrames(3);
    EXPECT_EQ(got.size(), 1u) << "exactly one callback per routine";
}

TEST_F(PreLoaderTest, AFrameWithoutAFixedStepDeliversNothing) {
    std::vector<Delivery> got;
    runner->StartRoutine(PreLoader::Load("Prefabs/UI/Menu", Record(got)));
    // A frame far shorter than the fixed step runs no fixed update, so nothing may arrive yet.
    world->Step(0.001);
    EXPECT_TRUE(got.empty());
    // The short frame left the routine waiting, and the first real fixed step now completes it.
    FixedFrames(1);
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(PreLoaderTest, TheActiveFlagIsAppliedAfterTheCallbackAndWinsOverIt) {
    engine::Object& canvas = world->CreateObject("Canvas");
    // Moved off the origin so that local and world placement differ: under this parent, local (1,
    // 2, 3) is world (101, 2, 3).
    canvas.transform().SetPosition({100.0f, 0.0f, 0.0f});
    std::optional<bool> seenInCallback;
    engine::Object* made = nullptr;
    auto act = [&](engine::Object* instance) {
        made = instance;
        seenInCallback = instance->activeSelf();
        instance->SetActive(true);  // the caller's own try loses to the flag
    };
    // The final false is the active flag. In order, the instance is made active by its template,
    // the callback sees true and sets true again, and the flag then switches it off.
    runner->StartRoutine(PreLoader::Load("Prefabs/UI/Menu", act, &canvas.transform(), false));
    FixedFrames(1);

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(seenInCallback, std::optional<bool>(true)) << "the callback sees the template's own state";
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(made->parent(), &canvas);
    // Under a parent the template's local placement is kept, not its world placement.
    EXPECT_EQ(made->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(made->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(PreLoaderTest, TheActiveVariantAtTheRootCanAlsoSwitchAnInstanceOn) {
    // The template switches its own root off and the callback leaves it alone, so an active
    // instance afterwards can only come from the flag.
    resources().RegisterTemplate("Prefabs/UI/Hidden",
                                 [](engine::World& world, engine::Object* parent) -> engine::Object& {
                                     engine::Object& root = world.CreateObject("Hidden", parent);
                                     root.SetActive(false);
                                     return root;
                                 });
    std::optional<bool> seenInCallback;
    engine::Object* made = nullptr;
    // This overload takes the flag without a parent, so the instance stays at the scene root.
    runner->StartRoutine(PreLoader::Load(
        "Prefabs/UI/Hidden",
        [&](engine::Object* instance) {
            made = instance;
            seenInCallback = instance->activeSelf();
        },
        true));
    FixedFrames(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(seenInCallback, std::optional<bool>(false));
    EXPECT_TRUE(made->activeSelf());
    EXPECT_EQ(made->parent(), nullptr);
}

TEST_F(PreLoaderTest, AMissingPathLeavesTheActiveFlagUntouchedAndStillCallsBack) {
    engine::LogCapture log;
    int calls = 0;
    // A null delivery adds 1 and an instance adds 100, so a total of 1 means a single callback,
    // and that one with null.
    runner->StartRoutine(PreLoader::Load(
        "Prefabs/UI/Gone", [&](engine::Object* instance) { calls += instance == nullptr ? 1 : 100; }, false));
    FixedFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(PreLoaderTest, LoadRawTwiceHandsOverTheSameTemplateAndMakesNoInstance) {
    std::vector<std::shared_ptr<const engine::Template>> got;
    const size_t objectsBefore = world->objectCount();
    // The list holds both shared pointers, so neither template can be freed in between and equal
    // addresses really mean the same template.
    auto act = [&](std::shared_ptr<const engine::Template> prefab) { got.push_back(prefab); };
    runner->StartRoutine(PreLoader::LoadRaw("Prefabs/UI/Menu", act));
    runner->StartRoutine(PreLoader::LoadRaw("Prefabs/UI/Menu", act));
    FixedFrames(2);

    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(world->objectCount(), objectsBefore);
}

TEST_F(PreLoaderTest, LoadAudioDeliversTheClipAndRefusesATemplate) {
    engine::LogCapture log;
    std::vector<engine::ClipPtr> clips;
    // Both loads append to one list, so the checks below count on the routine started first
    // delivering first.
    auto act = [&](engine::ClipPtr clip) { clips.push_back(clip); };
    runner->StartRoutine(PreLoader::LoadAudio("Audio/SFX/Beep", act));
    runner->StartRoutine(PreLoader::LoadAudio("Prefabs/UI/Menu", act));
    FixedFrames(2);

    ASSERT_EQ(clips.size(), 2u);
    ASSERT_NE(clips[0], nullptr);
    EXPECT_EQ(clips[0]->name(), "Beep");
    EXPECT_EQ(clips[1], nullptr);
    EXPECT_TRUE(log.Contains(PreLoader::MissingText("Prefabs/UI/Menu"), engine::LogLevel::Warning));
}

TEST_F(PreLoaderTest, AnAbandonedLoadNeverCallsBackNorMakesAnInstance) {
    int calls = 0;
    const size_t objectsBefore = world->objectCount();
    auto handle = runner->StartRoutine(PreLoader::Load("Prefabs/UI/Menu", [&](engine::Object*) { ++calls; }));
    // Stopped before a fixed step has run, so the routine is dropped while it still waits; three
    // further steps must bring neither a call nor an object.
    runner->StopRoutine(handle);
    FixedFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(world->objectCount(), objectsBefore);
}

TEST_F(PreLoaderTest, AParentGoneBeforeDeliveryGivesNoneRatherThanAStrayRootObject) {
    engine::LogCapture log;
    engine::Object& canvas = world->CreateObject("Canvas");
    std::vector<Delivery> got;
    runner->StartRoutine(PreLoader::Load("Prefabs/UI/Menu", Record(got), &canvas.transform()));
    // The canvas goes after its transform was passed but before the first fixed step, so the
    // loader has to find out at delivery that its parent no longer exists.
    world->Destroy(canvas);
    FixedFrames(2);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].instance, nullptr);
    // Searched by name because an instance made without its parent would otherwise go unnoticed at
    // the root.
    EXPECT_EQ(world->FindObject("Menu"), nullptr);
}

TEST_F(PreLoaderTest, ARoutineAwaitedInsideAnotherRunsItsStepsInOrder) {
    std::vector<std::string> order;
    struct Sequence {
        // The list comes in as a parameter because a coroutine's frame keeps its parameters,
        // whereas a lambda's captures stay in the lambda object and go with it. The frame holds
        // only the reference, so the list itself must outlive the routine.
        static engine::Routine Run(std::vector<std::string>& order) {
            // The outer routine is suspended here until the load has delivered, so "between"
            // cannot be pushed before "first".
            co_await PreLoader::Load("Prefabs/UI/Menu", [&](engine::Object*) { order.push_back("first"); });
            order.push_back("between");
            co_await PreLoader::Load("Prefabs/UI/Menu", [&](engine::Object*) { order.push_back("second"); });
        }
    };
    auto handle = runner->StartRoutine(Sequence::Run(order));
    // Each awaited load waits for a fixed step of its own, so the world is run until the outer
    // routine has finished.
    RunUntilDone(handle);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "between", "second"}));
}

TEST_F(PreLoaderTest, GetFindsAComponentOrNone) {
    engine::Object& plain = world->CreateObject("Plain");
    engine::Object& marked = world->CreateObject("Marked");
    Marker& marker = marked.AddComponent<Marker>();
    EXPECT_EQ(PreLoader::Get<Marker>(&plain), nullptr);
    EXPECT_EQ(PreLoader::Get<Marker>(&marked), &marker);
    // A null object is accepted and gives null, just like an object without the component.
    EXPECT_EQ(PreLoader::Get<Marker>(nullptr), nullptr);
}

}  // namespace

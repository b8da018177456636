/*
 * Drives a World through its public calls and checks what its objects and components do in return.
 * Small components defined at the top write their callbacks into a string journal that the test
 * owns, and a test compares that journal with the exact sequence it expects, clearing it between
 * stages. Other tests ask the world or an object directly about hierarchy, static marking, type
 * lookup, destruction, templates and scene loading. Time moves through Step, so work put off to
 * the end of a frame shows up after that call and not before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Records every lifecycle call it gets, tagged with its name, into a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

  private:
    // An empty tag gives a bare entry such as "Update"; tag "B" gives "B:Update", which keeps
    // several writers apart in one journal.
    void Note(const std::string& what) { journal_.push_back(tag_.empty() ? what : tag_ + ":" + what); }
    // Held by reference, so the journal must still exist whenever this component can get a
    // callback, including OnDestroy.
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Has something to do in one phase only, and counts it.
class LateOnly : public Component {
  public:
    explicit LateOnly(std::vector<std::string>& journal) : journal_(journal) {}

  protected:
    // Tags the entry with the object's name rather than a string passed in, so object "A" writes
    // "Late:A".
    void LateUpdate() override { journal_.push_back("Late:" + object().name()); }

  private:
    std::vector<std::string>& journal_;
};

// Overrides no callback; it gives the type lookups something to find, and SpecialMarker below lets
// them be asked through a base type.
class Marker : public Component {};
class SpecialMarker : public Marker {};

// A type with nothing to do in any phase, and one made from it that has.
class Quiet : public Component {};
class Busy : public Quiet {
  public:
    explicit Busy(std::vector<std::string>& journal) : journal_(journal) {}

  protected:
    void Update() override { journal_.push_back("Update:" + object().name()); }

  private:
    std::vector<std::string>& journal_;
};

// Looks up its child in Awake, which only works once the whole template exists.
class FindsChildInAwake : public Component {
  public:
    // Stays null if Awake has not run or the child did not exist when it did.
    Object* found = nullptr;

  protected:
    void Awake() override { found = object().Find("Child"); }
};

}  // namespace

TEST(Scene, LifecycleRunsInTheDocumentedOrder) {
    World world;
    std::vector<std::string> journal;
    Object& object = world.CreateObject("Doctor");
    object.AddComponent<Recorder>(journal, "");
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));

    journal.clear();
    world.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));

    journal.clear();
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(true);  // no second notice for the same state
    world.SetApplicationPaused(false);
    object.SetActive(false);
    // Uses up a whole fixed step while the object is inactive and adds nothing to the journal.
    // That leaves no time over for the shorter step below.
    world.Step(0.02);
    object.SetActive(true);
    // The object still gets Update and LateUpdate in the next step; OnDisable and OnDestroy follow
    // at the end of that frame.
    world.Destroy(object);
    // At 0.01 the step is half of the 0.02 that gave one FixedUpdate above, so none is expected
    // here. Start is missing too, because it already ran in the first step.
    world.Step(0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"Pause", "Resume", "OnDisable", "OnEnable", "Update",
                                                 "LateUpdate", "OnDisable", "OnDestroy"}));

    // A second world, because Shutdown ends the world it is called on. Quit has to come before the
    // OnDisable and OnDestroy of the teardown.
    World other;
    journal.clear();
    other.CreateObject("Quitter").AddComponent<Recorder>(journal, "");
    other.Shutdown();
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable", "Quit", "OnDisable", "OnDestroy"}));
}

TEST(Scene, InactiveObjectsWaitForAwakeAndDisabledComponentsSkipUpdates) {
    std::vector<std::string> journal;  // outlives the world, which still reports OnDestroy into it
    World world;
    Object& parent = world.CreateObject("Parent");
    Object& child = world.CreateObject("Child", &parent);
    parent.SetActive(false);
    // The child is active itself but its parent is not, so adding the component must not run Awake
    // yet. Activating the parent later delivers Awake and OnEnable together.
    auto& recorder = child.AddComponent<Recorder>(journal, "");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"Awake", "OnEnable"}));
    journal.clear();
    recorder.SetEnabled(false);
    world.Step(0.01);  // neither Start nor Update for a disabled component
    EXPECT_EQ(journal, (std::vector<std::string>{"OnDisable"}));
}

TEST(Scene, EachPhaseKeepsCreationOrderAcrossComponentsIdleInOtherPhases) {
    std::vector<std::string> journal;
    World world;
    world.CreateObject("A").AddComponent<LateOnly>(journal);
    world.CreateObject("B").AddComponent<Recorder>(journal, "B");
    Object& c = world.CreateObject("C");
    c.AddComponent<Marker>();
    c.AddComponent<LateOnly>(journal);
    // Drops the Awake and OnEnable that B wrote when its component was added, leaving only what
    // the frames write.
    journal.clear();
    // The first frame finds which components have nothing to do in which phase; later frames skip
    // them, and the order of the rest must not move.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(0.02);
        // Start comes first in B's first frame, so removing the front entry lets all three frames
        // share one expected list.
        if (frame == 0) journal.erase(journal.begin());  // B's Start
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"B:FixedUpdate", "B:Update", "Late:A", "B:LateUpdate", "Late:C"}))
            << "frame " << frame;
        journal.clear();
    }
    // One that comes later still joins every phase it has something to do in, in creation order.
    world.CreateObject("D").AddComponent<LateOnly>(journal);
    // Destruction waits for the end of the frame, so "Late:A" still appears in the next step and
    // is gone in the one after.
    world.Destroy(*world.FindObject("A"));
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:FixedUpdate", "B:Update", "Late:A", "B:LateUpdate",
                                                 "Late:C", "Late:D"}));
    journal.clear();
    world.Step(0.02);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"B:FixedUpdate", "B:Update", "B:LateUpdate", "Late:C", "Late:D"}));
}

TEST(Scene, WhatOneInstanceShowsIdleHoldsForItsTypeOnly) {
    std::vector<std::string> journal;
    World world;
    Object& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    // Quiet is the base of Busy. If the idle finding were applied to derived types as well, the
    // Busy components below would lose their Update.
    world.CreateObject("Shown").AddComponent<Quiet>();
    hidden.AddComponent<Quiet>();
    world.Step(0.02);  // the shown one tells the world its type has nothing to do
    // Made after that, inactive, from the idle type: still its own type, still updated once shown.
    Object& late = world.CreateObject("Late", &hidden);
    late.AddComponent<Busy>(journal);
    late.AddComponent<Quiet>();
    world.CreateObject("Also").AddComponent<Busy>(journal);
    world.Step(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"Update:Also"}));
    journal.clear();
    hidden.SetActive(true);
    world.Step(0.02);
    // "Late" was shown last but created first, so it goes first: creation order decides, not the
    // order of activation.
    EXPECT_EQ(journal, (std::vector<std::string>{"Update:Late", "Update:Also"}));
}

TEST(Scene, ChildrenKeepOrderAndSiblingIndexMoves) {
    World world;
    Object& board = world.CreateObject("Board");
    Object& a = world.CreateObject("A", &board);
    Object& b = world.CreateObject("B", &board);
    Object& c = world.CreateObject("C", &board);
    EXPECT_EQ(b.siblingIndex(), 1);
    // The order goes from A, B, C to B, C, A here, and to C, B, A once C is given index 0.
    a.SetAsLastSibling();
    EXPECT_EQ(board.child(0), &b);
    EXPECT_EQ(board.child(2), &a);
    c.SetSiblingIndex(0);
    EXPECT_EQ(board.child(0), &c);
    EXPECT_EQ(board.Find("A"), &a);
    EXPECT_EQ(world.FindObject("Board/B"), &b);
    EXPECT_EQ(b.Path(), "Board/B");

    // Moving A under B takes it out of the board's list, leaving C and B, and changes its path to
    // "Board/B/A".
    a.SetParent(&b);
    EXPECT_EQ(board.childCount(), 2u);
    EXPECT_EQ(world.FindObject("Board/B/A"), &a);
    {
        // Lives in its own block so that it covers the refused call alone. A is already below B at
        // this point, and the refusal must leave B under the board.
        LogCapture capture;
        b.SetParent(&a);  // would make a cycle
        EXPECT_TRUE(capture.Contains("SetParent refused"));
    }
    EXPECT_EQ(b.parent(), &board);
    // A null parent makes A a root beside the board, hence two roots.
    a.SetParent(nullptr);
    EXPECT_EQ(world.roots().size(), 2u);
}

TEST(Scene, StaticReachesEverythingUnderTheMarkedObjectWhereverItIsPut) {
    World world;
    Object& yard = world.CreateObject("Yard");
    Object& shed = world.CreateObject("Shed", &yard);
    Object& door = world.CreateObject("Door", &shed);
    Object& cart = world.CreateObject("Cart");
    shed.SetStatic(true);
    EXPECT_FALSE(yard.isStatic());
    EXPECT_TRUE(shed.isStatic());
    EXPECT_TRUE(door.isStatic());
    // The door is static through the shed above it; its own flag stays unset.
    EXPECT_FALSE(door.staticSelf());
    cart.SetParent(&door);
    EXPECT_TRUE(cart.isStatic());
    // Takes the door out from under the shed. The cart loses the static state as well, since it
    // reached it through the door.
    door.SetParent(&yard);
    EXPECT_FALSE(door.isStatic());
    EXPECT_FALSE(cart.isStatic());
}

TEST(Scene, FindByTypeSeesActiveComponentsIncludingDerivedOnes) {
    World world;
    // Asked before any Marker exists, so the later lookups also show that an empty answer is not
    // kept.
    EXPECT_EQ(world.FindFirst<Marker>(), nullptr);
    EXPECT_EQ(world.Count<Marker>(), 0u);

    Object& first = world.CreateObject("First");
    auto& plain = first.AddComponent<Marker>();
    EXPECT_EQ(world.FindFirst<Marker>(), &plain);
    EXPECT_EQ(world.Count<Marker>(), 1u);

    Object& second = world.CreateObject("Second");
    auto& special = second.AddComponent<SpecialMarker>();
    EXPECT_EQ(world.Count<Marker>(), 2u);
    EXPECT_EQ(world.FindFirst<Marker>(), &plain);
    EXPECT_EQ(world.FindFirst<SpecialMarker>(), &special);
    EXPECT_EQ(second.GetComponent<Marker>(), &special);

    // Deactivating the first object hides its component from the lookup, so the search moves on to
    // the derived one.
    first.SetActive(false);
    EXPECT_EQ(world.FindFirst<Marker>(), &special);
    EXPECT_EQ(world.Count<Marker>(), 1u);
}

TEST(Scene, DestroyTakesEffectAtTheEndOfTheFrameAndReferencesReadNone) {
    World world;
    Object& parent = world.CreateObject("Queue");
    Object& child = world.CreateObject("Patient", &parent);
    auto& marker = child.AddComponent<Marker>();
    Ref<Object> parentRef(&parent);
    Ref<Marker> markerRef(&marker);

    world.Destroy(parent);
    EXPECT_TRUE(parentRef);
    // The mark reaches the child at once, while references and path lookup go on working until the
    // frame ends.
    EXPECT_TRUE(child.destroyed());
    EXPECT_EQ(world.FindObject("Queue/Patient"), &child);  // still there until the frame ends

    world.Step(0.02);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(world.FindFirst<Marker>(), nullptr);
}

TEST(Scene, DestroyingAComponentLeavesItsObject) {
    World world;
    Object& object = world.CreateObject("Desk");
    auto& marker = object.AddComponent<Marker>();
    Ref<Marker> ref(&marker);
    // Destroys the component alone: after the step its reference reads none, and the object is
    // still counted.
    world.Destroy(marker);
    world.Step(0.02);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST(Scene, InstantiateKeepsLocalPlacementAndAwakensOnceBuilt) {
    World world;
    Object& holder = world.CreateObject("Holder");
    holder.transform().SetLocalPosition({10, 0, 0});
    Template patient = [](World& w, Object* parent) -> Object& {
        Object& root = w.CreateObject("Patient", parent);
        root.transform().SetLocalPosition({1, 2, 3});
        // Added before the child is created. Outside a template Awake runs as soon as a component
        // is added, which here would be too early to find "Child".
        root.AddComponent<FindsChildInAwake>();
        w.CreateObject("Child", &root);
        return root;
    };
    Object& made = world.Instantiate(patient, &holder);
    EXPECT_EQ(made.parent(), &holder);
    EXPECT_EQ(made.transform().localPosition(), glm::vec3(1, 2, 3));
    // The local position is kept under the new parent, so the world position is the sum: 10 + 1 =
    // 11 on the first axis.
    EXPECT_EQ(made.transform().position(), glm::vec3(11, 2, 3));
    EXPECT_NE(made.GetComponent<FindsChildInAwake>()->found, nullptr);
}

TEST(Scene, SceneLoadKeepsOnlyPersistentObjects) {
    World world;
    Object& manager = world.CreateObject("Manager");
    world.CreateObject("Child", &manager);
    world.DontDestroyOnLoad(manager);
    world.CreateObject("Level");
    bool built = false;
    // Asked outside a frame, so the load is finished when the call returns. That also makes it
    // fine for the lambda to capture a local by reference.
    world.LoadScene([&](World& w) {
        built = true;
        w.CreateObject("NewLevel");
    });
    EXPECT_TRUE(built);
    // ASSERT rather than EXPECT, because the lines below index the roots and must not run on a
    // shorter list.
    ASSERT_EQ(world.roots().size(), 2u);
    EXPECT_EQ(world.roots()[0], &manager);
    EXPECT_EQ(world.roots()[1]->name(), "NewLevel");
    // The mark was set on the manager alone, yet its child counts as persistent too.
    EXPECT_TRUE(manager.child(0)->persistent());

    // Asked during a frame, the load waits for the frame's end.
    class Loader : public Component {
      protected:
        void Update() override {
            // This lambda runs after Update has returned, and it captures nothing that could be
            // gone by then.
            if (!asked) world().LoadScene([](World& w) { w.CreateObject("Third"); });
            asked = true;
        }
        bool asked = false;
    };
    world.CreateObject("Trigger").AddComponent<Loader>();
    world.Step(0.02);
    EXPECT_NE(world.FindObject("Third"), nullptr);
    // The object that asked for the load is not persistent, so it goes with the old scene, while
    // the manager and its child survive a second load.
    EXPECT_EQ(world.FindObject("Trigger"), nullptr);
    EXPECT_NE(world.FindObject("Manager/Child"), nullptr);
}

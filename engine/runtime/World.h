#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/runtime/FrameHook.h"
#include "engine/runtime/RoutineRunner.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Object.h"

namespace engine {

// A factory that builds a fresh object tree under `parent` (or at the root) and returns its root.
using Template = std::function<Object&(World& world, Object* parent)>;

// The running game: every scene object, the clocks, the routines and the engine subsystems, advanced
// one frame at a time by Step. Exactly one world is current at a time; it is what scene-wide lookups
// (find a component of a type, singletons) search.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // Objects.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Builds a template; Awake and OnEnable of everything it made run once it is complete.
    Object& Instantiate(const Template& factory, Object* parent = nullptr);
    void Destroy(Object& object);
    void Destroy(Component& component);
    void Destroy(Object* object) {
        if (object) Destroy(*object);
    }
    void DontDestroyOnLoad(Object& object);
    // Destroys every root object not marked to survive, then calls build: at the end of the frame when
    // asked during one, at once otherwise.
    void LoadScene(std::function<void(World&)> build);
    const std::vector<Object*>& roots() const { return roots_; }
    Object* FindObject(std::string_view path) const;  // "Root/Child/…" from a root object
    size_t objectCount() const { return objects_.size(); }

    // The first component of type T (or derived) on an active object, in creation order.
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll() const;
    template <class T>
    size_t Count() const {
        return FindAll<T>().size();
    }

    // Clocks and the frame.
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    // One frame that took `realDelta` seconds of real time. While the application is paused a frame
    // only draws: no clock advances, no input is read, nothing updates.
    void Step(double realDelta);
    RoutineRunner& routines() { return routines_; }

    // Application events: subsystems hear of a pause first, then components.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // Calls OnApplicationQuit everywhere and destroys every object.
    void Shutdown();

    // Engine subsystems by type: created on first use (T(World&) or T()), or put in place with Emplace.
    template <class T>
    T& Get();
    template <class T>
    T* Find() const;
    template <class T, class... Args>
    T& Emplace(Args&&... args);

    // Internal to the scene: lifecycle delivery, and the per-frame calls a component's type leaves to
    // the base class (Component marks them when the base is reached).
    static constexpr uint8_t kIdleFixedUpdate = 1;
    static constexpr uint8_t kIdleUpdate = 2;
    static constexpr uint8_t kIdleLateUpdate = 4;
    void OnComponentAdded(Component& component);
    void OnActivationChanged(Object& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    void OnParentChanged(Object& object, Object* oldParent);

  private:
    friend class Object;
    struct BuildScope;
    std::vector<Object*>& mutableRoots() { return roots_; }
    struct Service {
        std::shared_ptr<void> instance;
        FrameHook* hook = nullptr;
    };
    // The components one per-frame call goes to, in creation order; those found idle in it leave at
    // the start of its next pass, those destroyed at the flush. Whether a component overrides a phase
    // is a matter of its type, so once one instance of a type is found idle, every instance of it
    // leaves too, and later ones never join: a scene's hidden screens and pooled figures are never
    // visited, and would otherwise be stepped over on every pass for the life of the scene.
    struct PhaseList {
        std::vector<Component*> members;
        uint8_t idleBit = 0;
        bool stale = false;
        std::vector<std::type_index> newlyIdle;  // types found idle since the last pass began
    };

    void Awaken(Component& component);
    void NoteIdle(PhaseList& list, Component& component);
    void RunStarts();
    template <class Fn>
    void ForEachLive(PhaseList& list, Fn&& fn);
    void StepPaused();
    void RunFixedSteps();
    void RunHooks(FramePhase phase);
    void FlushDestroys();
    void DestroyNow(Object& object);
    void CollectSubtree(Object& object, std::vector<Object*>& out);
    void AddService(std::type_index type, std::shared_ptr<void> instance, FrameHook* hook);

    Time time_;
    RoutineRunner routines_;
    std::vector<std::shared_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // creation order; destroyed ones leave at the flush
    PhaseList fixedUpdaters_{{}, kIdleFixedUpdate, false, {}};
    PhaseList updaters_{{}, kIdleUpdate, false, {}};
    PhaseList lateUpdaters_{{}, kIdleLateUpdate, false, {}};
    std::unordered_map<std::type_index, uint8_t> idleTypes_;  // the kIdle… phases found per type
    std::vector<Component*> pendingStart_;
    std::vector<Component*> pendingAwake_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<std::function<void(World&)>> pendingSceneBuild_;
    std::unordered_map<std::type_index, Service> services_;
    std::vector<std::type_index> serviceOrder_;
    std::vector<FrameHook*> hooks_;  // by serviceOrder_, none where a subsystem has no phases
    double fixedAccumulator_ = 0;
    uint64_t nextObjectId_ = 1;
    int buildDepth_ = 0;
    bool paused_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    World* previous_ = nullptr;
};

template <class T>
T* World::FindFirst() const {
    for (Component* c : components_) {
        if (c->destroyCalled_ || c->object().destroyed() || !c->object().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindAll() const {
    std::vector<T*> out;
    for (Component* c : components_) {
        if (c->destroyCalled_ || c->object().destroyed() || !c->object().activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

template <class T>
T* World::Find() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.instance.get());
}

template <class T, class... Args>
T& World::Emplace(Args&&... args) {
    auto instance = std::make_shared<T>(std::forward<Args>(args)...);
    FrameHook* hook = nullptr;
    if constexpr (std::is_base_of_v<FrameHook, T>) hook = instance.get();
    T& ref = *instance;
    AddService(std::type_index(typeid(T)), std::move(instance), hook);
    return ref;
}

template <class T>
T& World::Get() {
    if (T* found = Find<T>()) return *found;
    if constexpr (std::is_constructible_v<T, World&>)
        return Emplace<T>(*this);
    else
        return Emplace<T>();
}

}  // namespace engine

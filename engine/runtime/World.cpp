/*
 * Owns the objects and drives them through the frame: input hooks, starts, fixed steps, updates,
 * animation, late updates, rendering, then the destroys asked for on the way. Components sit in
 * phase lists as raw pointers, so Destroy only marks and queues, and FlushDestroys does the
 * removal, purging those lists before it lets the memory go. The flags on a component record which
 * callbacks it has had, and the methods here use them to run Awake and Start once and to keep
 * OnEnable and OnDisable in pairs. Handlers may call back into the world, which is why many loops
 * walk copies or indices.
 */
#include "engine/runtime/World.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// One per thread. Each world saves the earlier value and puts it back when destroyed, so worlds
// that overlap on a thread have to end in reverse order of creation.
thread_local World* current = nullptr;
constexpr double kFixedEpsilon = 1e-9;
}  // namespace

// While a template is being built its components wait for Awake and OnEnable, so that a component
// can look up its siblings and children in Awake as the template author placed them.
struct World::BuildScope {
    // Scopes nest when a template instantiates another one; only the outermost, which brings the
    // depth back to 0, delivers the waiting callbacks.
    explicit BuildScope(World& w) : world(w) { ++world.buildDepth_; }
    ~BuildScope() {
        if (--world.buildDepth_ > 0) return;
        std::vector<Component*> pending;
        // Taken out first, because an Awake below may instantiate a template and fill
        // pendingAwake_ again while this loop runs.
        pending.swap(world.pendingAwake_);
        for (Component* c : pending)
            if (!c->awoken_ && !c->destroyCalled_ && c->object().activeInHierarchy()) world.Awaken(*c);
    }
    World& world;
};

World::World() : routines_(*this), previous_(current) {
    current = this;
}

World::~World() {
    pendingSceneBuild_.clear();
    routines_.Clear();
    for (Object* root : std::vector<Object*>(roots_))
        Destroy(*root);
    FlushDestroys();
    // Cleared again because the OnDisable and OnDestroy handlers just run may have started new
    // routines.
    routines_.Clear();
    // These are raw pointers into the services, so they go before the services do.
    hooks_.clear();
    // Subsystems go last and newest first: older ones may be used by newer ones while they close.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_.erase(*it);
    current = previous_;
}

World& World::Current() {
    // Needs a living world on the calling thread; CurrentOrNull is for callers that can't be sure
    // of one.
    return *current;
}

World* World::CurrentOrNull() {
    return current;
}

Object& World::CreateObject(std::string name, Object* parent) {
    auto object = std::make_shared<Object>(*this, std::move(name), nextObjectId_++);
    Object& ref = *object;
    objects_.push_back(std::move(object));
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        // A child made under a parent that is waiting to be destroyed will go with it, so it reads
        // as destroyed from the start.
        ref.destroyRequested_ = parent->destroyRequested_;
    } else {
        roots_.push_back(&ref);
    }
    return ref;
}

Object& World::Instantiate(const Template& factory, Object* parent) {
    // The scope closes after the factory has returned but before the caller gets the object, so by
    // then the active components have had Awake, unless this call is itself inside another build.
    BuildScope scope(*this);
    return factory(*this, parent);
}

void World::Destroy(Object& object) {
    if (object.destroyRequested_ && object.gone_) return;
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is marked at once, so children read as destroyed for the rest of the
    // frame, but only the top object is queued. Queuing an object twice does no harm, as the flush
    // skips those already gone.
    for (Object* o : subtree)
        o->destroyRequested_ = true;
    pendingDestroy_.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.destroyRequested_ || component.destroyCalled_) return;
    component.destroyRequested_ = true;
    pendingComponentDestroy_.push_back(&component);
}

void World::DontDestroyOnLoad(Object& object) {
    // The flag goes on the root because a scene load decides root by root what to keep.
    object.root()->persistent_ = true;
}

void World::LoadScene(std::function<void(World&)> build) {
    pendingSceneBuild_.push_back(std::move(build));
    // During a frame the load waits for the flush at its end; outside one the new scene is built
    // before this returns.
    if (!inFrame_) FlushDestroys();
}

Object* World::FindObject(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Object* root : roots_) {
        if (root->name() != first || root->gone_) continue;
        if (slash == std::string_view::npos) return root;
        // For "A/B/C" the root must be named A and "B/C" is looked up below it. If that fails, the
        // search goes on, as another root may have the same name.
        if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::Step(double realDelta) {
    if (shutDown_) return;
    if (paused_) {
        StepPaused();
        return;
    }
    inFrame_ = true;
    time_.frameCount++;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // The cap comes before the scale: with a maximum of 0.1 and a time scale of 0.5, a stall of
    // 0.25 seconds counts as 0.05.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    RunHooks(FramePhase::Input);
    // Comes before the fixed steps and updates so that Start precedes a component's first
    // FixedUpdate or Update.
    RunStarts();
    RunFixedSteps();

    ForEachLive(updaters_, [](Component& c) { c.Update(); });
    routines_.Resume(RoutineRunner::Phase::Update);
    RunHooks(FramePhase::Update);
    RunHooks(FramePhase::Animate);
    ForEachLive(lateUpdaters_, [](Component& c) { c.LateUpdate(); });
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Render);
    routines_.Resume(RoutineRunner::Phase::EndOfFrame);
    RunHooks(FramePhase::EndOfFrame);

    inFrame_ = false;
    // Carried out after the phase loops, which hold raw component pointers while they run.
    FlushDestroys();
    routines_.Sweep();
}

void World::StepPaused() {
    // A phone in the background runs no frames at all. A desktop window may still be in sight, so its
    // picture is drawn again, but no clock moves and no behaviour runs: the game is where it was left.
    inFrame_ = true;
    RunHooks(FramePhase::Render);
    inFrame_ = false;
}

void World::RunFixedSteps() {
    double frameDelta = time_.deltaTime;
    fixedAccumulator_ += frameDelta;
    // Runs as many whole steps as the saved time covers: 0.05 seconds with a step of 0.02 gives
    // two steps and leaves 0.01 for later frames. The epsilon admits a step that is short only by
    // rounding.
    while (fixedAccumulator_ + kFixedEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.fixedStepCount++;
        time_.inFixedStep = true;
        // Code in a fixed step reads deltaTime and gets the step length; the frame's own value is
        // put back after the loop.
        time_.deltaTime = time_.fixedDeltaTime;
        ForEachLive(fixedUpdaters_, [](Component& c) { c.FixedUpdate(); });
        routines_.Resume(RoutineRunner::Phase::FixedStep);
        RunHooks(FramePhase::FixedStep);
        time_.inFixedStep = false;
    }
    // A step admitted by the epsilon can leave a tiny negative remainder.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    time_.deltaTime = frameDelta;
}

// Calls fn on each started, enabled component of one phase. A component whose idle bit is set
// after its call has no work in this phase, and it and others of its exact type leave the list at
// the start of the next pass. Erasing them during the loop would shift the members under the
// index.
template <class Fn>
void World::ForEachLive(PhaseList& list, Fn&& fn) {
    const uint8_t idle = list.idleBit;
    if (list.stale) {
        const std::vector<std::type_index>& types = list.newlyIdle;
        std::erase_if(list.members, [idle, &types](Component* c) {
            return (c->idlePhases_ & idle) != 0 ||
                   std::find(types.begin(), types.end(), typeid(*c)) != types.end();
        });
        list.newlyIdle.clear();
        list.stale = false;
    }
    // Components added during the loop have not started yet, so they are not reached this frame.
    std::vector<Component*>& members = list.members;
    size_t count = members.size();
    for (size_t i = 0; i < count && i < members.size(); ++i) {
        Component* c = members[i];
        // Disabled components stay in the list and are merely skipped, so switching one on again
        // needs no list change.
        if (!c->started_ || !c->enabledCalled_ || c->destroyCalled_) continue;
        fn(*c);
        if (c->idlePhases_ & idle) NoteIdle(list, *c);
    }
}

// Records the type in idleTypes_, where OnComponentAdded finds it and keeps later instances out of
// the list. The early return stops a type being queued twice when several of its instances run in
// one pass.
void World::NoteIdle(PhaseList& list, Component& component) {
    list.stale = true;
    uint8_t& known = idleTypes_[typeid(component)];
    if (known & list.idleBit) return;
    known |= list.idleBit;
    list.newlyIdle.emplace_back(typeid(component));
}

void World::RunHooks(FramePhase phase) {
    // By index: a hook may put a new subsystem in place while the phase runs.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (FrameHook* hook = hooks_[i]) hook->OnPhase(phase);
}

void World::Awaken(Component& c) {
    // Set before the call, so that an activation change made inside Awake does not run it a second
    // time.
    c.awoken_ = true;
    c.Awake();
    // Awake may have switched the component off, or caused OnEnable to run already.
    if (c.destroyCalled_ || !c.isActiveAndEnabled() || c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(&c);
}

void World::RunStarts() {
    // By index, since a Start may create components; those are appended and started in this same
    // pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        // A component disabled before its Start drops out of the queue here and is queued again
        // when enabled. One queued twice by such toggling is caught by started_.
        if (c->started_ || c->destroyCalled_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->Start();
    }
    pendingStart_.clear();
}

void World::OnComponentAdded(Component& component) {
    components_.push_back(&component);
    const auto known = idleTypes_.find(typeid(component));
    // Instances of a type already known to be idle in a phase never enter that phase's list.
    if (known != idleTypes_.end()) component.idlePhases_ |= known->second;
    for (PhaseList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        if (!(component.idlePhases_ & list->idleBit)) list->members.push_back(&component);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&component);
        return;
    }
    if (component.object().activeInHierarchy()) Awaken(component);
}

void World::OnActivationChanged(Object& object, bool nowActive) {
    if (buildDepth_ > 0) return;  // the build scope delivers what is due once the template is whole
    // Copied because a handler may add components to the object while this runs.
    std::vector<Component*> list;
    for (const auto& c : object.components_)
        list.push_back(c.get());
    for (Component* c : list) {
        if (c->destroyCalled_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                Awaken(*c);
            } else if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
                if (!c->started_) pendingStart_.push_back(c);
            }
        } else if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    if (!nowActive) routines_.StopInactive();
}

void World::OnEnabledChanged(Component& c) {
    // A change made on an inactive object needs no callback now; OnActivationChanged reads the
    // setting when the object becomes active.
    if (buildDepth_ > 0 || c.destroyCalled_ || !c.object().activeInHierarchy()) return;
    if (!c.awoken_) {
        Awaken(c);
    } else if (c.enabled_ && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
        if (!c.started_) pendingStart_.push_back(&c);
    } else if (!c.enabled_ && c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void World::OnParentChanged(Object& object, Object* oldParent) {
    // A null old parent means the object was in the root list. If it has no new parent either, it
    // just moves to the end.
    if (!oldParent) std::erase(roots_, &object);
    if (!object.parent()) roots_.push_back(&object);
}

void World::CollectSubtree(Object& object, std::vector<Object*>& out) {
    // Parents come before their children, so DestroyNow runs a parent's handlers first.
    out.push_back(&object);
    for (Object* child : object.children_)
        CollectSubtree(*child, out);
}

void World::FlushDestroys() {
    // Most frames destroy nothing, and the sweeps below walk every object and component.
    if (pendingDestroy_.empty() && pendingComponentDestroy_.empty() && pendingSceneBuild_.empty()) {
        routines_.StopInactive();
        return;
    }
    // Keep the removed components and objects alive until the raw-pointer lists have been purged,
    // because the purges below read destroyCalled_ through those pointers.
    std::vector<std::shared_ptr<Component>> released;
    std::vector<std::shared_ptr<Object>> releasedObjects;
    // A destroy handler may destroy more; loop until nothing is pending.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty() || !pendingSceneBuild_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingComponentDestroy_);
        for (Component* c : components) {
            if (c->destroyCalled_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            // Set before OnDestroy, so that handlers reached from it treat the component as
            // destroyed already. A component that never had Awake gets no OnDestroy.
            c->destroyCalled_ = true;
            if (c->awoken_) c->OnDestroy();
            auto& list = c->object_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                released.push_back(std::move(*it));
                list.erase(it);
            }
        }

        std::vector<Object*> objects;
        objects.swap(pendingDestroy_);
        for (Object* o : objects)
            if (!o->gone_) DestroyNow(*o);

        // Scene builds wait until the ordinary destroys have run dry.
        if (pendingDestroy_.empty() && pendingComponentDestroy_.empty() && !pendingSceneBuild_.empty()) {
            auto builds = std::move(pendingSceneBuild_);
            pendingSceneBuild_.clear();
            for (auto& build : builds) {
                // Repeated for each queued build, so with two loads pending the first scene is
                // torn down again before the second is built, and only persistent roots carry
                // over.
                for (Object* root : std::vector<Object*>(roots_))
                    if (!root->persistent_) Destroy(*root);
                // The old scene is gone before the new one is built.
                std::vector<Object*> old;
                old.swap(pendingDestroy_);
                for (Object* o : old)
                    if (!o->gone_) DestroyNow(*o);
                if (build) build(*this);
            }
        }
    }
    std::erase_if(components_, [](Component* c) { return c->destroyCalled_; });
    for (PhaseList* list : {&fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::erase_if(list->members, [](Component* c) { return c->destroyCalled_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyCalled_; });
    std::erase_if(pendingAwake_, [](Component* c) { return c->destroyCalled_; });
    routines_.StopInactive();
    for (auto it = objects_.begin(); it != objects_.end();) {
        if ((*it)->gone_) {
            releasedObjects.push_back(std::move(*it));
            it = objects_.erase(it);
        } else {
            ++it;
        }
    }
    // Released last, once every list is consistent: destructors may reach back into the world.
    releasedObjects.clear();
    released.clear();
}

void World::DestroyNow(Object& object) {
    std::vector<Object*> subtree;
    CollectSubtree(object, subtree);
    for (Object* o : subtree) {
        o->destroyRequested_ = true;
        // The copy keeps each component alive and the loop steady if a handler changes the
        // object's list.
        for (const auto& c : std::vector<std::shared_ptr<Component>>(o->components_)) {
            if (c->destroyCalled_) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            c->destroyCalled_ = true;
            if (c->awoken_) c->OnDestroy();
        }
        o->gone_ = true;
    }
    // Only the top of the subtree is unlinked; the objects under it stay linked to each other, as
    // they all go together.
    if (object.parent_) {
        std::erase(object.parent_->children_, &object);
        object.parent_ = nullptr;
    } else {
        std::erase(roots_, &object);
    }
}

void World::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (std::type_index type : std::vector<std::type_index>(serviceOrder_)) {
        // Looked up afresh each time, since an earlier callback may have replaced the service.
        auto it = services_.find(type);
        if (it != services_.end() && it->second.hook) it->second.hook->OnApplicationPause(paused);
    }
    for (Component* c : std::vector<Component*>(components_))
        if (c->awoken_ && !c->destroyCalled_) c->OnApplicationPause(paused);
}

void World::Shutdown() {
    if (shutDown_) return;
    // Quit is announced while the whole scene still stands, before anything is destroyed. The
    // services stay until the world's destructor.
    for (Component* c : std::vector<Component*>(components_))
        if (c->awoken_ && !c->destroyCalled_) c->OnApplicationQuit();
    shutDown_ = true;
    pendingSceneBuild_.clear();
    routines_.Clear();
    for (Object* root : std::vector<Object*>(roots_))
        Destroy(*root);
    FlushDestroys();
}

void World::AddService(std::type_index type, std::shared_ptr<void> instance, FrameHook* hook) {
    auto place = std::find(serviceOrder_.begin(), serviceOrder_.end(), type);
    if (place == serviceOrder_.end()) {
        serviceOrder_.push_back(type);
        hooks_.push_back(hook);
    } else {
        // hooks_ runs parallel to serviceOrder_, with null for a service that has no hook. A
        // replacement takes over the old slot, so its place in the hook order and the closing
        // order stays the same.
        hooks_[size_t(place - serviceOrder_.begin())] = hook;
    }
    services_[type] = Service{std::move(instance), hook};
}

}  // namespace engine

#pragma once

#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/runtime/World.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The per-type state of the scene singletons. It lives in the running world rather than in static
// fields so that each game (and each test) starts with every manager type not yet looked up.
class SingletonRegistry {
  public:
    struct Entry {
        engine::Ref<engine::Component> instance;
        bool applicationIsQuitting = false;
    };

    Entry& For(std::type_index type) { return entries_[type]; }
    std::mutex& lock() { return lock_; }

  private:
    std::unordered_map<std::type_index, Entry> entries_;
    std::mutex lock_;
};

std::string DemangledTypeName(const std::type_info& type);

// Base of the long-lived managers: one class-wide access point that finds the manager in the scene,
// or creates it on a fresh object that survives scene loads. Once a manager of a type has been
// destroyed (also when the game quits), Instance yields none for that type for the rest of the run.
template <class T>
class SingletonComponent : public engine::Component {
  public:
    static T* Instance();

  protected:
    // Managers that override this must call it, or the ended state is never reached.
    void OnDestroy() override;
};

template <class T>
T* SingletonComponent<T>::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    auto& registry = world->Get<SingletonRegistry>();
    auto& entry = registry.For(typeid(T));
    if (entry.applicationIsQuitting) return nullptr;

    std::lock_guard<std::mutex> guard(registry.lock());
    if (!entry.instance) {
        T* found = world->FindFirst<T>();
        entry.instance = found;
        if (world->Count<T>() >= 2) {
            world->DontDestroyOnLoad(found->object());
        } else if (!found) {
            engine::Object& object = world->CreateObject("(singleton) " + DemangledTypeName(typeid(T)));
            T& created = object.template AddComponent<T>();
            entry.instance = &created;
            world->DontDestroyOnLoad(object);
        }
    }
    return static_cast<T*>(entry.instance.get());
}

template <class T>
void SingletonComponent<T>::OnDestroy() {
    world().template Get<SingletonRegistry>().For(typeid(T)).applicationIsQuitting = true;
}

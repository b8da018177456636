#include "content/PreLoader.h"

#include <optional>

#include "content/RequestPolling.h"
#include "core/KOZ.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/Waits.h"

namespace {

template <class Callback>
void DeliverNone(const std::string& path, const Callback& act) {
    KOZ::LogWarning(PreLoader::MissingText(path));
    act(nullptr);
}

engine::Routine LoadInstance(std::string path, PreLoader::ObjectCallback act, engine::Transform* parent,
                             std::optional<bool> active) {
    engine::World& world = engine::World::Current();
    // The parent may go away while the load is in flight; a weak reference tells.
    engine::Ref<engine::Object> parentRef(parent ? &parent->object() : nullptr);
    const bool wantsParent = parent != nullptr;
    std::shared_ptr<const engine::Template> prefab;
    co_await PollUntilDone(world.Get<engine::Resources>().LoadTemplateAsync(path), prefab);

    // A parent whose destroy is pending would take the new instance down with it at the end of the frame.
    engine::Object* parentObject = parentRef.get();
    if (parentObject && parentObject->destroyed()) parentObject = nullptr;
    if (!prefab || (wantsParent && !parentObject)) {
        DeliverNone(path, act);
        co_return;
    }
    // Instantiating under a parent keeps the template's local placement, which is what callers lay
    // their screens and furniture out by.
    engine::Ref<engine::Object> instance(&world.Instantiate(*prefab, parentObject));
    act(instance.get());
    // Applied after the callback, so it wins over whatever the callback did to the flag.
    if (active && instance) instance->SetActive(*active);
}

}  // namespace

std::string PreLoader::MissingText(const std::string& path) {
    return "This Path: " + path + " may not be found, therefore return null";
}

engine::Routine PreLoader::Load(std::string path, ObjectCallback act) {
    return LoadInstance(std::move(path), std::move(act), nullptr, std::nullopt);
}

engine::Routine PreLoader::Load(std::string path, ObjectCallback act, engine::Transform* parent) {
    return LoadInstance(std::move(path), std::move(act), parent, std::nullopt);
}

engine::Routine PreLoader::Load(std::string path, ObjectCallback act, bool active) {
    return LoadInstance(std::move(path), std::move(act), nullptr, active);
}

engine::Routine PreLoader::Load(std::string path, ObjectCallback act, engine::Transform* parent,
                                bool active) {
    return LoadInstance(std::move(path), std::move(act), parent, active);
}

engine::Routine PreLoader::LoadRaw(std::string path, TemplateCallback act) {
    engine::World& world = engine::World::Current();
    std::shared_ptr<const engine::Template> prefab;
    co_await PollUntilDone(world.Get<engine::Resources>().LoadTemplateAsync(path), prefab);
    if (!prefab) {
        DeliverNone(path, act);
        co_return;
    }
    act(prefab);
}

engine::Routine PreLoader::LoadAudio(std::string path, ClipCallback act) {
    engine::World& world = engine::World::Current();
    engine::ClipPtr clip;
    co_await PollUntilDone(world.Get<engine::Resources>().LoadAsync<engine::AudioClip>(path), clip);
    if (!clip) {
        DeliverNone(path, act);
        co_return;
    }
    act(clip);
}

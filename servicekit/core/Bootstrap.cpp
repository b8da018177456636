/*
 * Works in two phases: Awake settles which container is live and creates the marked services, then
 * Start adds the object's own components and calls each Startup. The split lets one service's
 * Startup look up another that was created after it. All services land in m_Services, and lookups
 * return the first match there, so insertion order decides which implementer of a shared interface
 * is found.
 */
#include "servicekit/core/Bootstrap.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/assets/ResourceReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "servicekit/GameModule.h"
#include "servicekit/core/Development.h"
#include "servicekit/core/IStartup.h"
#include "servicekit/core/Utils.h"

namespace vornex {

Bootstrap::Bootstrap() : module_(&GameModule::Services()) {}

Bootstrap::Bootstrap(const ServiceModule& module) : module_(&module) {}

// Null without a current world, and also before any container has registered in that world.
Bootstrap* Bootstrap::Instance() {
    engine::World* world = engine::World::CurrentOrNull();
    Slot* slot = world ? world->Find<Slot>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
}

void Bootstrap::Instance(Bootstrap* container) {
    if (engine::World* world = engine::World::CurrentOrNull()) world->Get<Slot>().instance = container;
}

void Bootstrap::Awake() {
    Bootstrap* live = Instance();
    // A registered container whose object is already destroyed does not count as live, so the new
    // one takes over. duplicate_ makes Start do nothing if it still runs on the rejected one.
    if (live && live != this && !live->object().destroyed()) {
        duplicate_ = true;
        world().Destroy(object());
        return;
    }
    // Registration comes first so that services can find the container while they are being
    // created. The on/off list must be read before the injections, because InjectService consults
    // it for each row.
    Instance(this);
    LoadConfigurations();
    ResolveRuntimeInjections();
    KeepAlive();
}

void Bootstrap::Start() {
    if (duplicate_) return;
    // Again: a scene built in code fills the list after adding the container.
    KeepAlive();
    AddOwnComponents();
    StartServices();
}

void Bootstrap::LoadConfigurations() {
    std::shared_ptr<const engine::TextAsset> asset =
        world().Get<engine::Resources>().Load<engine::TextAsset>(kConfigurationsPath);
    if (!asset) {
        // No list means every service on; something else standing at its name is a fault to name.
        const std::filesystem::path file =
            world().Get<engine::Resources>().root() / (std::string(kConfigurationsPath) + ".json");
        // An absent file is a normal setup and passes silently; any other reason is logged.
        if (const std::string why = engine::WhyUnreadable(file); why != "missing")
            engine::Log::Error("ServiceConfigurations: " + file.filename().string() + ": " + why +
                               "; every service stays on");
        serviceConfigurations_.configs.emplace();
        return;
    }
    serviceConfigurations_ = ServiceConfigurations::FromText(asset->text());
}

void Bootstrap::ResolveRuntimeInjections() {
    const std::array<const ServiceModule*, 1> modules{module_};
    std::vector<const ServiceRegistration*> marked =
        Utils::FindTypesWithAttribute(ServiceMark::Inject, module_->name, modules);
    // Stable, so equal orders stay as found: orders 0, -10000, 0 become -10000 and then the two
    // zeros in their earlier sequence. The comparison reads inject unchecked and relies on the
    // search returning only rows with that mark.
    std::stable_sort(marked.begin(), marked.end(),
                     [](const ServiceRegistration* a, const ServiceRegistration* b) {
                         return a->inject->Order < b->inject->Order;
                     });
    for (const ServiceRegistration* row : marked)
        InjectService(*row);
}

void Bootstrap::KeepAlive() {
    // References whose object is gone are skipped.
    for (const engine::Ref<engine::Object>& kept : dontDestroyObjects)
        if (engine::Object* object = kept.get()) world().DontDestroyOnLoad(*object);
    world().DontDestroyOnLoad(object());
}

int Bootstrap::RunningPlatform() const {
    return world().Get<engine::Application>().platform();
}

bool Bootstrap::IsServiceEnable(std::string_view serviceName) const {
    return serviceConfigurations_.IsEnable(serviceName);
}

void Bootstrap::InjectService(std::type_index type) {
    if (const ServiceRegistration* row = module_->Find(type)) InjectService(*row);
}

void Bootstrap::InjectService(const ServiceRegistration& row) {
    if (!row.inject) return;
    const InjectServiceAttribute& mark = *row.inject;
    // A mark without a package passes an empty name, which counts as enabled. The list can switch
    // off a service but cannot revive one whose mark has Enable false.
    if (!IsServiceEnable(mark.Package.value_or(std::string())) || !mark.Enable) return;
    // A mark for platform 7 is created only where RunningPlatform() is 7; kAnyPlatform (-1) skips
    // the comparison.
    if (mark.TargetPlatform != InjectServiceAttribute::kAnyPlatform &&
        mark.TargetPlatform != RunningPlatform())
        return;
    if (!row.isComponent) {
        m_Services.emplace_back(row.construct());
        return;
    }
    engine::Object& holder = world().CreateObject(row.name);
    // The service joins m_Services only after addComponent returns, so a lookup made inside that
    // call does not find it yet.
    engine::Component& service = row.addComponent(holder);
    world().DontDestroyOnLoad(holder);
    m_Services.emplace_back(service);
    Development::Log("Inject " + row.name, LogType::Log);
}

// Asks neither the on/off list nor the platform, unlike InjectService. A component class gives
// null because it needs an object to live on.
PlainService* Bootstrap::AddService(std::type_index type) {
    const ServiceRegistration* row = module_->Find(type);
    if (!row || row->isComponent) return nullptr;
    m_Services.emplace_back(row->construct());
    return m_Services.back().As<PlainService>();
}

// The result points into m_Services, so adding a service can invalidate it; use it before the list
// grows.
const ServiceHandle* Bootstrap::GetRequiredService(std::type_index type) const {
    const ServiceRegistration* row = module_->Find(type);
    for (const ServiceHandle& handle : m_Services) {
        // A listed class is matched by its row's own test; an unlisted one needs a handle of
        // exactly that type.
        if (row ? row->isInstance(handle) : (handle.type() && std::type_index(*handle.type()) == type))
            return &handle;
    }
    return nullptr;
}

// These follow the injected services in the list, so an injected service wins a lookup that both
// would satisfy.
void Bootstrap::AddOwnComponents() {
    for (engine::Component* component : object().GetComponentsInChildren<engine::Component>())
        m_Services.emplace_back(*component);
}

void Bootstrap::StartServices() {
    const std::array<const ServiceModule*, 1> modules{module_};
    for (const ServiceRegistration* row :
         Utils::FindTypesWithAttribute(ServiceMark::Startup, module_->name, modules)) {
        // A marked service that was switched off or belongs to another platform has no handle here
        // and is passed over.
        const ServiceHandle* handle = GetRequiredService(row->type);
        IStartup* startup = handle ? handle->As<IStartup>() : nullptr;
        if (!startup) continue;
        // One service failing to start must not keep the ones after it from starting.
        try {
            startup->Startup();
        } catch (const std::exception& error) {
            engine::Log::Error("Startup of " + row->name + " failed: " + error.what());
        }
    }
}

}  // namespace vornex

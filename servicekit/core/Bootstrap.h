#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "servicekit/core/PlainService.h"
#include "servicekit/core/ServiceConfigurations.h"
#include "servicekit/core/ServiceHandle.h"
#include "servicekit/core/ServiceModule.h"

namespace vornex {

// The kit's service container. The first scene holds one; when it is created it reads the on/off
// list, creates every enabled service its module marks for this platform, lowest Order first, and
// keeps them for the life of the game. On its first frame it adds the components of its own object
// and starts the services marked for start-up. Everything else asks it for a class or an interface.
//
// A second container (a scene loaded again) removes itself at creation, so no service is ever made
// twice. The live container is per world, so every test starts without one.
class Bootstrap : public engine::Component {
  public:
    static constexpr std::string_view kConfigurationsPath = "ServiceConfigurations";

    // Over the game's own module.
    Bootstrap();
    // Over another module, which must outlive the container.
    explicit Bootstrap(const ServiceModule& module);

    static Bootstrap* Instance();
    static void Instance(Bootstrap* container);

    // None when there is no container or no such service.
    template <class T>
    static T* GetService();
    // The first service, in creation order, that is a T: the class, one derived from it, or an
    // implementer of the interface T.
    template <class T>
    T* GetRequiredService() const;
    const ServiceHandle* GetRequiredService(std::type_index type) const;

    // Makes a plain service of the class and adds it at the end of the list.
    template <class T>
    T& AddService();
    // The same for a plain class of the module; none for one it does not list.
    PlainService* AddService(std::type_index type);

    bool IsServiceEnable(std::string_view serviceName) const;
    // Creates one service of the module by its mark, when the on/off list and the platform allow.
    void InjectService(std::type_index type);
    void InjectService(const ServiceRegistration& row);

    // Further objects to keep across scene loads with the container, filled where the scene is built.
    std::vector<engine::Ref<engine::Object>> dontDestroyObjects;

    const ServiceConfigurations& serviceConfigurations() const { return serviceConfigurations_; }
    const std::vector<ServiceHandle>& services() const { return m_Services; }
    const ServiceModule& module() const { return *module_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    struct Slot {
        engine::Ref<Bootstrap> instance;
    };

    void LoadConfigurations();
    void ResolveRuntimeInjections();
    void KeepAlive();
    void AddOwnComponents();
    void StartServices();
    int RunningPlatform() const;

    const ServiceModule* module_;
    std::vector<ServiceHandle> m_Services;
    ServiceConfigurations serviceConfigurations_;
    bool duplicate_ = false;
};

template <class T>
T* Bootstrap::GetService() {
    Bootstrap* container = Instance();
    return container ? container->GetRequiredService<T>() : nullptr;
}

template <class T>
T* Bootstrap::GetRequiredService() const {
    for (const ServiceHandle& handle : m_Services)
        if (T* service = handle.As<T>()) return service;
    return nullptr;
}

template <class T>
T& Bootstrap::AddService() {
    static_assert(std::is_base_of_v<PlainService, T>, "components are added to objects, not constructed");
    auto service = std::make_shared<T>();
    T& ref = *service;
    m_Services.emplace_back(std::shared_ptr<PlainService>(std::move(service)));
    return ref;
}

}  // namespace vornex

/*
 * Tests the service container: which registered classes it creates, in what order, which one a
 * lookup returns and when start-up runs. The small classes at the top carry their marks as static
 * functions, and the modules list them in a sequence that is itself part of the test. Creation
 * takes place while the container is being added; start-up and the collecting of the container's
 * own components wait for the first frame, hence the checks on both sides of Frames(1). A world
 * keeps one container, so tests that loop over cases call Rebuild() before each.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "servicekit/GameModule.h"
#include "servicekit/adunits/IronSourceRewardedVideo.h"
#include "servicekit/adunits/IronSourceService.h"
#include "servicekit/core/ConfigurationService.h"
#include "servicekit/core/DoOnMainThread.h"
#include "servicekit/core/IStartup.h"
#include "servicekit/core/Utils.h"
#include "tests/game/servicekit/KitFixture.h"

using namespace vornex;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The interface that several services share in the lookup tests; Name() tells which of them
// answered.
class Greeter {
  public:
    virtual ~Greeter() = default;
    virtual std::string Name() const = 0;
};

// Being a component, it has to live on an object, so the container can create it from a module but
// AddService() by type must refuse it.
class ComponentGreeter : public engine::Component, public Greeter {
  public:
    static InjectServiceAttribute InjectService() { return {}; }
    std::string Name() const override { return "component"; }
};

class PlainGreeter : public PlainService, public Greeter {
  public:
    static InjectServiceAttribute InjectService() { return {}; }
    std::string Name() const override { return "plain"; }
};

// Order -1 comes before the default, so this service is created ahead of ComponentGreeter although
// the module declares it second.
class EarlyGreeter : public PlainService, public Greeter {
  public:
    static InjectServiceAttribute InjectService() { return {.Order = -1}; }
    std::string Name() const override { return "early"; }
};

// Starts by saying so in the log, under the name of its class.
class Announcer : public engine::Component, public IStartup {
  public:
    // Derived classes inherit this mark as a static member and add an inject mark with an order of
    // their own.
    static StartupServiceAttribute StartupService() { return {}; }
    // typeid(*this) gives the class of the actual object, so this one body reports the right name
    // for each derived starter.
    void Startup() override { engine::Log::Info("started " + DemangledTypeName(typeid(*this))); }
};

class LateStarter : public Announcer {
  public:
    static InjectServiceAttribute InjectService() { return {.Order = 10}; }
};

class EarlyStarter : public Announcer {
  public:
    static InjectServiceAttribute InjectService() { return {.Order = -5}; }
};

// Carries its base's marks only.
class InheritedStarter : public LateStarter {};

// Throws from its start-up; the container has to catch this, log the text and carry on with the
// next service.
class BrokenStarter : public engine::Component, public IStartup {
  public:
    static InjectServiceAttribute InjectService() { return {}; }
    static StartupServiceAttribute StartupService() { return {}; }
    void Startup() override { throw std::runtime_error("no keys"); }
};

class IosAttribution : public Announcer {
  public:
    static InjectServiceAttribute InjectService() {
        // Created on platform 8 alone. Package is the name that the on/off list is matched
        // against.
        return {.TargetPlatform = 8, .Package = "ZabAppsflyers"};
    }
};

// Disabled by its own mark, so it must not be created although its module lists it.
class SwitchedOff : public engine::Component {
  public:
    static InjectServiceAttribute InjectService() { return {.Enable = false}; }
};

// Has no marks and belongs to no module, so it can get into the container only as a component on
// the container's own objects.
class OwnPart : public engine::Component {};

// The module is a static local: it is built on first use and lives until the program ends, so
// references and pointers to it stay valid in each test.
const ServiceModule& GreeterModule() {
    static const ServiceModule module{"Greeters",
                                      {ServiceRegistration::Of<ComponentGreeter>("ComponentGreeter"),
                                       ServiceRegistration::Of<PlainGreeter>("PlainGreeter")}};
    return module;
}

const ServiceModule& ReorderedGreeterModule() {
    static const ServiceModule module{"Greeters",
                                      {ServiceRegistration::Of<ComponentGreeter>("ComponentGreeter"),
                                       ServiceRegistration::Of<EarlyGreeter>("EarlyGreeter")}};
    return module;
}

// The declared sequence is Late, Broken, Early, Inherited, with orders 10, default, -5 and 10.
// Sorted by order, creation gives Early, Broken, Late, Inherited, where the two tens keep their
// declared sequence. Start-up ignores the order and follows the declaration.
const ServiceModule& StarterModule() {
    static const ServiceModule module{"Starters",
                                      {ServiceRegistration::Of<LateStarter>("LateStarter"),
                                       ServiceRegistration::Of<BrokenStarter>("BrokenStarter"),
                                       ServiceRegistration::Of<EarlyStarter>("EarlyStarter"),
                                       ServiceRegistration::Of<InheritedStarter>("InheritedStarter"),
                                       ServiceRegistration::Of<SwitchedOff>("SwitchedOff")}};
    return module;
}

const ServiceModule& PlatformModule() {
    static const ServiceModule module{"Platforms",
                                      {ServiceRegistration::Of<IosAttribution>("IosAttribution")}};
    return module;
}

// Returns the matching lines in the order they were logged. rfind with position 0 can match only
// at the start of a line, so a prefix that occurs further along does not count.
std::vector<std::string> LinesStartingWith(const LogCapture& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const engine::LogLine& line : log.lines())
        if (line.text.rfind(prefix, 0) == 0) out.push_back(line.text);
    return out;
}

using ServiceContainer = KitFixture;

TEST_F(ServiceContainer, OnALinuxDesktopTheGameGetsTheMainThreadQueueFirstThenAdsThenAttribution) {
    // The lists below hold for this platform only, so the test stops here on another one.
    ASSERT_EQ(application().platform(), engine::Application::kLinuxDesktop);
    LogCapture log;
    Bootstrap& container = GameContainer();
    EXPECT_EQ(Classes(container),
              (std::vector<std::string>{"vornex::DoOnMainThread", "vornex::IronsourceBanner",
                                        "vornex::IronSourceInterstitial", "vornex::IronSourceRewardedVideo",
                                        "vornex::IronSourceService", "vornex::ConfigurationService",
                                        "vornex::AppsflyerLinuxService"}))
        << "the queue is declared fifth but ordered first; the configuration loader is a plain object; of "
           "the attribution services only the desktop's own";
    // Six lines for seven services: ConfigurationService is created without an Inject line.
    EXPECT_EQ(LinesStartingWith(log, "Inject "),
              (std::vector<std::string>{"Inject DoOnMainThread", "Inject IronsourceBanner",
                                        "Inject IronSourceInterstitial", "Inject IronSourceRewardedVideo",
                                        "Inject IronSourceService", "Inject AppsflyerLinuxService"}));
    EXPECT_NE(world->FindObject("DoOnMainThread"), nullptr)
        << "a component service gets an object of its own";

    Frames(1);
    EXPECT_EQ(Classes(container).back(), "vornex::Bootstrap") << "its own components join the list";
    EXPECT_TRUE(log.Contains("Could not found ironsource asset", LogLevel::Error))
        << "the start-up pass ran the ad SDK's start-up, which found no keys here";
    EXPECT_TRUE(log.Contains("Could not found appsflyer asset", LogLevel::Error))
        << "and then the attribution start-up, which found none either";
}

// The text of an on/off list and whether the ad service must exist under it.
struct SwitchCase {
    const char* list;  // nullptr: no asset at all
    bool created;
};

TEST_F(ServiceContainer, TheOffSwitchMatchesPackageNamesIgnoringCaseAndAnythingElseLeavesServicesOn) {
    // Only a well-formed entry with a matching name and a false enable switches the service off.
    // Of two contradicting entries the earlier one decides. An enable given as text, configs given
    // as an object, an empty list, unreadable text and no asset each leave the service on.
    for (const SwitchCase& c : {
             SwitchCase{R"({"configs": [{"name": "zabironsource", "enable": false}]})", false},
             SwitchCase{R"({"configs": [{"name": "ZABIRONSOURCE", "enable": false}]})", false},
             SwitchCase{R"({"configs": [{"name": "ZabIronSource", "enable": true},
                                        {"name": "zabironsource", "enable": false}]})",
                        true},
             SwitchCase{R"({"configs": [{"name": "NoSuchPackage", "enable": false}]})", true},
             SwitchCase{R"({"configs": [{"name": "ZabIronSource", "enable": "false"}]})", true},
             SwitchCase{R"({"configs": {"name": "ZabIronSource", "enable": false}})", true},
             SwitchCase{R"({})", true},
             SwitchCase{"{ not json", true},
             SwitchCase{nullptr, true},
         }) {
        Rebuild();
        if (c.list) OnOffList(c.list);
        LogCapture log;
        GameContainer();
        EXPECT_EQ(Bootstrap::GetService<IronSourceService>() != nullptr, c.created)
            << (c.list ? c.list : "(none)");
        EXPECT_NE(Bootstrap::GetService<IronSourceRewardedVideo>(), nullptr)
            << "a unit without a package is on";
        Frames(1);
        EXPECT_EQ(log.Contains("Could not found ironsource asset"), c.created)
            << "a start-up mark on a service that was not created is skipped silently";
    }
}

struct PlatformCase {
    int platform;
    bool created;
};

TEST_F(ServiceContainer, AServiceForAnotherPlatformIsNotCreatedNorStarted) {
    for (const PlatformCase& c : {PlatformCase{engine::Application::kLinuxDesktop, false},
                                  PlatformCase{11, false}, PlatformCase{7, false}, PlatformCase{8, true}}) {
        Rebuild();
        application().setPlatform(c.platform);
        LogCapture log;
        Bootstrap& container = Container(PlatformModule());
        // Gives start-up its chance to run, so that a silent log means the service was not started
        // rather than not started yet.
        Frames(1);
        // The lookup by template and the one by type_info must agree in each case.
        EXPECT_EQ(container.GetRequiredService<IosAttribution>() != nullptr, c.created) << c.platform;
        EXPECT_EQ(container.GetRequiredService(typeid(IosAttribution)) != nullptr, c.created) << c.platform;
        // The leading colons match the full class name that Announcer writes at start-up, and not
        // an Inject line, which carries the short name.
        EXPECT_EQ(log.Contains("::IosAttribution"), c.created) << c.platform;
    }
}

TEST_F(ServiceContainer, OfTwoServicesOfOneInterfaceTheOneCreatedFirstAnswers) {
    Container(GreeterModule());
    ASSERT_NE(Bootstrap::GetService<Greeter>(), nullptr);
    EXPECT_EQ(Bootstrap::GetService<Greeter>()->Name(), "component") << "equal orders keep declaration order";
    EXPECT_EQ(Bootstrap::GetService<PlainGreeter>()->Name(), "plain")
        << "each class is still found by itself";

    Rebuild();
    // A lookup by interface returns the first match in creation order, so adding a service with a
    // lower order to a module can change which one answers.
    Container(ReorderedGreeterModule());
    EXPECT_EQ(Bootstrap::GetService<Greeter>()->Name(), "early") << "a lower order is created first";
}

TEST_F(ServiceContainer, StartUpFollowsDeclarationOrderAndOneFailureStopsNoOther) {
    LogCapture log;
    Bootstrap& container = Container(StarterModule());
    EXPECT_EQ(Classes(container),
              (std::vector<std::string>{
                  "(anonymous namespace)::EarlyStarter", "(anonymous namespace)::BrokenStarter",
                  "(anonymous namespace)::LateStarter", "(anonymous namespace)::InheritedStarter"}))
        << "created by order; the class switched off by its mark is never made";
    EXPECT_TRUE(LinesStartingWith(log, "started").empty()) << "nothing starts before the first frame";
    Frames(1);
    // BrokenStarter is declared between LateStarter and EarlyStarter, so the second and third
    // lines show that its exception did not end the pass.
    EXPECT_EQ(LinesStartingWith(log, "started"),
              (std::vector<std::string>{"started (anonymous namespace)::LateStarter",
                                        "started (anonymous namespace)::EarlyStarter",
                                        "started (anonymous namespace)::InheritedStarter"}));
    EXPECT_TRUE(log.Contains("Startup of BrokenStarter failed: no keys", LogLevel::Error));
    Frames(3);
    EXPECT_EQ(LinesStartingWith(log, "started").size(), 3u) << "start-up runs once";
}

TEST_F(ServiceContainer, ASecondContainerRemovesItselfAndCreatesNothing) {
    Bootstrap& first = GameContainer();
    // Taken before the first frame, when the container has not yet added itself to the list.
    size_t services = first.services().size();
    // Given the same module as the first container, so if it created anything, the count of
    // DoOnMainThread would rise to two.
    Container(GameModule::Services(), "Again");
    EXPECT_EQ(Bootstrap::Instance(), &first);
    EXPECT_EQ(world->Count<DoOnMainThread>(), 1u);
    Frames(1);
    EXPECT_EQ(world->FindObject("Again"), nullptr);
    EXPECT_EQ(first.services().size(), services + 1) << "only the first container's own component was added";
}

// The static lookups must cope with there being no container and return null.
TEST_F(ServiceContainer, WithoutAContainerEveryLookUpIsNone) {
    EXPECT_EQ(Bootstrap::Instance(), nullptr);
    EXPECT_EQ(Bootstrap::GetService<DoOnMainThread>(), nullptr);
    EXPECT_EQ(Bootstrap::GetService<Greeter>(), nullptr);
}

TEST_F(ServiceContainer, TheFirstFrameAddsTheContainersOwnActiveComponents) {
    // The objects are put together by hand so that the children already exist when the container
    // is added to their parent.
    engine::Object& root = world->CreateObject("Bootstrap");
    engine::Object& active = world->CreateObject("Active", &root);
    OwnPart& part = active.AddComponent<OwnPart>();
    engine::Object& inactive = world->CreateObject("Inactive", &root);
    // Would answer the Greeter lookup if inactive children were collected, which is what the last
    // check rules out.
    inactive.AddComponent<ComponentGreeter>();
    inactive.SetActive(false);
    // On the default Linux desktop this module contributes no service, so whatever the lookups
    // find comes from the object tree.
    Bootstrap& container = root.AddComponent<Bootstrap>(PlatformModule());
    EXPECT_EQ(Bootstrap::GetService<OwnPart>(), nullptr);
    Frames(1);
    EXPECT_EQ(Bootstrap::GetService<Bootstrap>(), &container);
    EXPECT_EQ(Bootstrap::GetService<OwnPart>(), &part);
    EXPECT_EQ(Bootstrap::GetService<Greeter>(), nullptr) << "inactive children are left out";
}

TEST_F(ServiceContainer, ServicesAndTheObjectsKeptWithTheContainerOutliveSceneLoads) {
    Bootstrap& container = GameContainer();
    engine::Object& kept = world->CreateObject("Kept");
    engine::Object& dropped = world->CreateObject("Dropped");
    // Kept and Dropped are created alike and differ only in this list, so it must be the list that
    // carries Kept through the scene load.
    container.dontDestroyObjects.push_back(&kept);
    Frames(1);
    (void)dropped;
    // The new scene builds nothing, so what is found afterwards has survived the load and was not
    // created again.
    world->LoadScene([](engine::World&) {});
    Frames(1);
    EXPECT_NE(world->FindObject("Kept"), nullptr);
    EXPECT_EQ(world->FindObject("Dropped"), nullptr);
    EXPECT_NE(Bootstrap::GetService<DoOnMainThread>(), nullptr);
    EXPECT_NE(Bootstrap::GetService<IronSourceRewardedVideo>(), nullptr);
    EXPECT_EQ(Bootstrap::Instance(), &container);
}

TEST_F(ServiceContainer, PlainServicesCanBeAddedLaterButComponentsCannotBeConstructed) {
    Bootstrap& container = Container(GreeterModule());
    size_t before = container.services().size();
    // A class of the module may be created a second time; the new object joins the list beside the
    // first one.
    EXPECT_NE(container.AddService(typeid(PlainGreeter)), nullptr);
    EXPECT_EQ(container.AddService(typeid(ComponentGreeter)), nullptr);
    EXPECT_EQ(container.AddService(typeid(EarlyGreeter)), nullptr) << "not a class of this module";
    // Naming the class as a template argument works even for one outside the module, unlike the
    // lookup by type above.
    EarlyGreeter& added = container.AddService<EarlyGreeter>();
    // PlainGreeter and EarlyGreeter account for the two; the refused calls must leave no entry
    // behind.
    EXPECT_EQ(container.services().size(), before + 2);
    EXPECT_EQ(container.GetRequiredService<EarlyGreeter>(), &added);
    // EarlyGreeter's order of -1 has no effect here, because orders are applied when the container
    // creates its modules' services and not on later additions.
    EXPECT_EQ(Bootstrap::GetService<Greeter>()->Name(), "component") << "added ones go to the end";
}

TEST(UtilsTest, ClassesAreFoundByModuleAndNameAndAMissingModuleIsAnError) {
    const std::array<const ServiceModule*, 2> modules{&GreeterModule(), &GameModule::Services()};
    // Counts the marked classes of the game's module whatever platform they are meant for, so the
    // numbers are larger than what one container creates: the Linux desktop run above logs six
    // Inject lines against eleven marks here. Adding or removing a marked class in that module
    // means updating them.
    EXPECT_EQ(Utils::FindTypesWithAttribute(ServiceMark::Startup, "Game", modules).size(), 6u);
    EXPECT_EQ(Utils::FindTypesWithAttribute(ServiceMark::Inject, "Game", modules).size(), 11u);
    EXPECT_EQ(Utils::FindTypesWithAttribute(ServiceMark::Configuration, "Game", modules).front()->name,
              "IronSourceService");
    LogCapture log;
    // An unknown module name gives an empty result and an error in the log, not an exception.
    EXPECT_TRUE(Utils::FindTypesWithAttribute(ServiceMark::Inject, "Missing", modules).empty());
    EXPECT_TRUE(log.Contains("No loaded code module is named \"Missing\"", LogLevel::Error));

    EXPECT_EQ(Utils::FindClass("", "PlainGreeter", modules)->type, std::type_index(typeid(PlainGreeter)));
    // The class can be asked for with its namespace, while the registration found still carries
    // the short name.
    EXPECT_EQ(Utils::FindClass("Game", "vornex::DoOnMainThread", modules)->name, "DoOnMainThread");
    // Naming a module limits the search to it: PlainGreeter exists, but in the Greeters module.
    EXPECT_EQ(Utils::FindClass("Game", "PlainGreeter", modules), nullptr);
    EXPECT_EQ(Utils::FindClass("Missing", "DoOnMainThread", modules), nullptr);
}

}  // namespace

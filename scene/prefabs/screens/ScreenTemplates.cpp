/*
 * Ties each template name to the factory that builds it, with most factories wrapped so that the
 * finished root also gets a SafeAreaPanel. The wrapper only stores its factory; the screen is
 * built when the stored template is called with a world and a parent.
 */
#include "scene/prefabs/screens/ScreenTemplates.h"

#include <string>

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "engine/ui/SafeAreaPanel.h"
#include "scene/prefabs/screens/BribeTemplate.h"
#include "scene/prefabs/screens/CatchTemplate.h"
#include "scene/prefabs/screens/GameplayTemplate.h"
#include "scene/prefabs/screens/JobSelectTemplate.h"
#include "scene/prefabs/screens/LeaveTemplate.h"
#include "scene/prefabs/screens/LoadingTemplate.h"
#include "scene/prefabs/screens/MenuTemplate.h"
#include "scene/prefabs/screens/NoticeTemplates.h"
#include "scene/prefabs/screens/OverlayTemplates.h"
#include "scene/prefabs/screens/ResultTemplate.h"
#include "scene/prefabs/screens/SettingsTemplate.h"
#include "scene/prefabs/screens/StageButtonTemplate.h"
#include "scene/prefabs/screens/StageSelectTemplate.h"

engine::Template ScreenTemplates::ClearOfBanner(engine::Template factory) {
    // The factory is moved into the closure because the template outlives this call. The return
    // type is spelled out, as the lambda would otherwise deduce a plain Object and return the root
    // by value.
    return [factory = std::move(factory)](engine::World& world, engine::Object* parent) -> engine::Object& {
        engine::Object& root = factory(world, parent);
        // Applied at once, so a screen built while a banner is already up starts with its insets
        // in place.
        root.AddComponent<engine::SafeAreaPanel>().Apply();
        return root;
    };
}

void ScreenTemplates::Register(engine::Resources& resources) {
    auto add = [&resources](const char* name, engine::Template factory) {
        // The key is the path prefix plus the name, so whatever loads a template must use the same
        // spelling.
        resources.RegisterTemplate(std::string(Const::UI_PATH) + name, std::move(factory));
    };
    add("Loading", LoadingTemplate::Build);
    add("Menu", ClearOfBanner(MenuTemplate::Build));
    add("Gameplay", ClearOfBanner(GameplayTemplate::Build));
    add("Catch", ClearOfBanner(CatchTemplate::Build));
    add("Bribe", ClearOfBanner(BribeTemplate::Build));
    add("Settings", ClearOfBanner(SettingsTemplate::Build));
    add("Result", ClearOfBanner(ResultTemplate::Build));
    add("Vaccines", ClearOfBanner(NoticeTemplates::BuildVaccines));
    add("Virus", ClearOfBanner(NoticeTemplates::BuildVirus));
    add("StageNotice", ClearOfBanner(NoticeTemplates::BuildStageNotice));
    add("JobSelect", ClearOfBanner(JobSelectTemplate::Build));
    add("StageSelect", ClearOfBanner(StageSelectTemplate::Build));
    add("Leave", ClearOfBanner(LeaveTemplate::Build));
    // These two go in unwrapped because they have to cover the banner's strip as well; with a
    // SafeAreaPanel they would draw back from it and leave it open to touches.
    add("Transition", OverlayTemplates::BuildTransition);
    add("Raycast", OverlayTemplates::BuildRaycast);
    add("StageButton", StageButtonTemplate::Build);
}

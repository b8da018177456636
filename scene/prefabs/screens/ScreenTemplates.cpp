#include "scene/prefabs/screens/ScreenTemplates.h"

#include <string>

#include "core/Const.h"
#include "engine/assets/Resources.h"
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

void ScreenTemplates::Register(engine::Resources& resources) {
    auto add = [&resources](const char* name, engine::Template factory) {
        resources.RegisterTemplate(std::string(Const::UI_PATH) + name, std::move(factory));
    };
    add("Loading", LoadingTemplate::Build);
    add("Menu", MenuTemplate::Build);
    add("Gameplay", GameplayTemplate::Build);
    add("Catch", CatchTemplate::Build);
    add("Bribe", BribeTemplate::Build);
    add("Settings", SettingsTemplate::Build);
    add("Result", ResultTemplate::Build);
    add("Vaccines", NoticeTemplates::BuildVaccines);
    add("Virus", NoticeTemplates::BuildVirus);
    add("JobSelect", JobSelectTemplate::Build);
    add("StageSelect", StageSelectTemplate::Build);
    add("Leave", LeaveTemplate::Build);
    add("Transition", OverlayTemplates::BuildTransition);
    add("Raycast", OverlayTemplates::BuildRaycast);
    add("StageButton", StageButtonTemplate::Build);
}

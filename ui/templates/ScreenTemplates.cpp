/*
 * Connects template names to the functions that build them. Register hands each builder to the
 * resource system under the shared UI path plus a short name, and a screen is later requested by
 * that full path. Registration therefore has to come before the first load.
 */
#include "ui/templates/ScreenTemplates.h"

#include <string>

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "ui/templates/BribeTemplate.h"
#include "ui/templates/CatchTemplate.h"
#include "ui/templates/GameplayTemplate.h"
#include "ui/templates/JobSelectTemplate.h"
#include "ui/templates/LeaveTemplate.h"
#include "ui/templates/LoadingTemplate.h"
#include "ui/templates/MenuTemplate.h"
#include "ui/templates/NoticeTemplates.h"
#include "ui/templates/OverlayTemplates.h"
#include "ui/templates/ResultTemplate.h"
#include "ui/templates/SettingsTemplate.h"
#include "ui/templates/StageButtonTemplate.h"
#include "ui/templates/StageSelectTemplate.h"

void ScreenTemplates::Register(engine::Resources& resources) {
    // Keeps the path prefix in one place. It captures the resources by reference, which is fine
    // because it is used only during this call.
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
    // Registered like the screens, although it builds a single button.
    add("StageButton", StageButtonTemplate::Build);
}

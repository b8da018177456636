/*
 * Ties resource paths to the builders of the room, the furniture and the shop screen, so each can
 * be created by path.
 */
#include "scene/prefabs/RoomTemplates.h"

#include <string>

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "scene/prefabs/FurnitureTemplates.h"
#include "scene/prefabs/RoomTemplate.h"
#include "scene/prefabs/UIShopTemplate.h"
#include "scene/prefabs/screens/ScreenTemplates.h"

void RoomTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(std::string(Const::ROOM_PATH) + "Room", RoomTemplate::Build);
    FurnitureTemplates::RegisterAll(resources);
    // ClearOfBanner takes the shop's builder and its result is what gets registered, unlike the
    // room, whose builder is registered directly.
    resources.RegisterTemplate(std::string(Const::UI_PATH) + "Shop",
                               ScreenTemplates::ClearOfBanner(UIShopTemplate::Build));
}

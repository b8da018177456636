/*
 * Registers the functions that build the room and the shop, each under a Const path prefix plus a
 * name, and passes the same resources to FurnitureTemplates.
 */
#include "room/RoomTemplates.h"

#include <string>

#include "core/Const.h"
#include "engine/assets/Resources.h"
#include "room/FurnitureTemplates.h"
#include "room/RoomTemplate.h"
#include "room/UIShopTemplate.h"

void RoomTemplates::Register(engine::Resources& resources) {
    resources.RegisterTemplate(std::string(Const::ROOM_PATH) + "Room", RoomTemplate::Build);
    FurnitureTemplates::RegisterAll(resources);
    resources.RegisterTemplate(std::string(Const::UI_PATH) + "Shop", UIShopTemplate::Build);
}

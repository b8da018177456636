/*
 * Builds the game scene and then adds three report sections on top, in the order written.
 */
#include "harness/ReportedScene.h"

#include "harness/CrossPromoReport.h"
#include "harness/GameReport.h"
#include "harness/RoomReport.h"
#include "scene/GameScene.h"

void ReportedScene::Build(engine::World& world) {
    GameScene::Build(world);
    GameReport::Install(world);
    RoomReport::Install(world);
    CrossPromoReport::Install(world);
}

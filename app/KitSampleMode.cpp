/*
 * Passes scene building on to the kit's sample scene, and answers a missing window with a hint and
 * exit code 1.
 */
#include "app/KitSampleMode.h"

#include <iostream>

#include "scene/KitSampleScene.h"

void KitSampleMode::Build(engine::World& world) {
    KitSampleScene::Build(world);
}

int KitSampleMode::NoWindow() {
    std::cerr
        << "checkpoint: no window for the kit's sample panel; try --headless --kit-sample --script FILE\n";
    return 1;
}

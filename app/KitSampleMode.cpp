#include "app/KitSampleMode.h"

#include <algorithm>
#include <iostream>

#include "scene/KitSampleScene.h"

bool KitSampleMode::Chosen(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--kit-sample") != args.end();
}

void KitSampleMode::Build(engine::World& world) {
    KitSampleScene::Build(world);
}

int KitSampleMode::NoWindow() {
    std::cerr
        << "checkpoint: no window for the kit's sample panel; try --headless --kit-sample --script FILE\n";
    return 1;
}

#pragma once

namespace engine {
class World;
}

// `--kit-sample`: the publisher kit's sample scene in place of the game, in the window, headless
// (`--headless --kit-sample --script FILE`) or in a screenshot, with the options those take.
class KitSampleMode {
  public:
    KitSampleMode() = delete;

    static void Build(engine::World& world);
    // What a run that asked for the panel gets when no window can be opened.
    static int NoWindow();
};

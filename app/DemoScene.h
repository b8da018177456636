#pragma once

namespace engine {
class World;
}

// A stand-in scene until the game boots its own: a camera, a sun, a few primitives with generated
// textures, a particle fountain and a canvas with a panel and some text. `variant` 1 turns the camera
// and changes the colours, so two renders of it can be told apart.
void BuildDemoScene(engine::World& world, int variant = 0);

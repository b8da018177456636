/*
 * Creates the kit's Bootstrap object first, applies the upload settings, asks the world for its
 * event system, and then hands a canvas with its components already attached to the template as
 * the parent for the sample panel.
 */
#include "scene/KitSampleScene.h"

#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scene/prefabs/screens/KitSampleTemplate.h"
#include "servicekit/core/Bootstrap.h"
#include "services/EventUploadSettings.h"

void KitSampleScene::Build(engine::World& world) {
    world.CreateObject("Bootstrap").AddComponent<vornex::Bootstrap>();
    EventUploadSettings::Apply(world);
    world.Get<engine::EventSystem>();
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    KitSampleTemplate::Build(world, &canvas);
}

/*
 * Assembles the whole scene in code: the game manager with its cameras, doctor, board, anchor
 * points and light, then the service objects, the stages, the content and the screens. The parts
 * of the play area are joined by pointers stored on the game manager, so it is created first and
 * filled as they appear. The order at the end matters too: GameContent::Build searches the world
 * for that manager and takes over its in-game camera and light, so both must be set by then.
 */
#include "scene/GameScene.h"

#include <memory>

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/runtime/World.h"
#include "engine/sdk/AdOverlayFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/Board.h"
#include "gameplay/LevelOrganizer.h"
#include "room/DoctorScript.h"
#include "scene/GameContent.h"
#include "scene/prefabs/BoardFigure.h"
#include "scene/prefabs/DoctorFigure.h"
#include "scene/prefabs/RoomTemplates.h"
#include "scene/prefabs/screens/CPVideoTemplate.h"
#include "scene/prefabs/screens/ScreenTemplates.h"
#include "scene/stages/StageLibrary.h"
#include "servicekit/core/Bootstrap.h"
#include "services/AdsZABManager.h"
#include "services/CPVideo.h"
#include "services/EventUploadSettings.h"
#include "services/LocalNotificationManager.h"
#include "services/PushNotificationMessages.h"
#include "services/SDKController.h"
#include "ui/UIManager.h"
#include "ui/util/ScreenOptimizer.h"

namespace {

constexpr int kCrossPromotionSortOrder = engine::AdOverlayFrame::kSortOrder - 1;

// Only Win is marked as looping. The controller is handed out as const, so its states have to be
// added here.
std::shared_ptr<const engine::AnimatorController> DoctorController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Win", 2.0).SetLooping();
    controller->AddState("Home", 2.5);
    return controller;
}

// The screen manager on its own object beside the stage list, building its screens under the canvas.
void BuildScreens(engine::World& world) {
    ScreenTemplates::Register(world.Get<engine::Resources>());
    // The room, its furniture and the shop screen; after the screens, so the shop's own template wins.
    RoomTemplates::Register(world.Get<engine::Resources>());
    world.Get<engine::EventSystem>();
    engine::Object& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>();
    engine::Object& screens = world.CreateObject("UIManager");
    screens.AddComponent<LevelOrganizer>();
    screens.AddComponent<UIManager>().canvas = &canvas;
}

// The controller and its trailer overlay, wired before either wakes: the controller reads the cached
// list and asks for a new one as it is created. The overlay has a canvas of its own above the game's
// screens, just under the ads' own overlays.
void BuildSdkController(engine::World& world) {
    world.Instantiate([](engine::World& w, engine::Object*) -> engine::Object& {
        engine::Object& layer = w.CreateObject("CrossPromotion");
        layer.AddComponent<engine::RectTransform>();
        layer.AddComponent<engine::Canvas>().sortOrder = kCrossPromotionSortOrder;
        // The layer and the holder both have to persist: the controller's cpVideo refers to a
        // component built under the layer.
        w.DontDestroyOnLoad(layer);
        engine::Object& trailer = CPVideoTemplate::Build(w, &layer);
        engine::Object& holder = w.CreateObject("SDKController");
        holder.AddComponent<SDKController>().cpVideo = trailer.GetComponent<CPVideo>();
        w.DontDestroyOnLoad(holder);
        return holder;
    });
}

// The position is local, so it equals the world position when parent is null, as in each call
// below. The returned reference is to the object the world created, not to a temporary, so callers
// may keep its address.
engine::Object& Place(engine::World& world, const char* name, engine::Object* parent, glm::vec3 position) {
    engine::Object& object = world.CreateObject(name, parent);
    object.transform().SetLocalPosition(position);
    return object;
}

}  // namespace

void GameScene::Build(engine::World& world) {
    engine::Object& root = world.CreateObject("GameManager");
    GameManager& game = root.AddComponent<GameManager>();
    game.optimizer = &root.AddComponent<ScreenOptimizer>();

    engine::Object& inGameCamera = Place(world, "InGameCamera", nullptr, GameManager::OriginalPosCamera());
    inGameCamera.transform().SetRotation(GameManager::OriginalRotCamera());
    inGameCamera.AddComponent<engine::Camera>().fieldOfView = 60;
    game.inGameCamera = &inGameCamera;

    // UIShop::EnableUIShop switches this camera off, together with the doctor below, and turns on
    // the room's own camera.
    engine::Object& menuCamera = Place(world, "MainMenuCamera", nullptr, {0.0f, 1.5f, -3.0f});
    menuCamera.AddComponent<engine::Camera>().fieldOfView = 50;
    game.mainmenuCamera = &menuCamera;

    engine::Object& doctor = Place(world, "Doctor", nullptr, {0.0f, 0.0f, -1.0f});
    auto& doctorScript = doctor.AddComponent<DoctorScript>();
    // The animator is stored before DoctorFigure::Dress receives the script, so it is already in
    // place there.
    doctorScript.anim = &doctor.AddComponent<engine::Animator>(DoctorController());
    game.doctorMainMenu = &doctorScript;
    DoctorFigure::Dress(world, doctorScript);

    Board& board = BoardFigure::Build(world, &inGameCamera);
    // A local position, so it counts from whatever parent BoardFigure::Build gave the board, not
    // necessarily from the world's origin.
    board.transform().SetLocalPosition({0.0f, -0.45f, 0.9f});
    game.board = &board;

    // The anchors mirror each other across the centre: home and quarantine at 6 and -6 on x, the
    // right and left ones at 8 and -8 and moved 4 along z.
    game.center = &Place(world, "Center", nullptr, {0.0f, 0.0f, 0.0f});
    game.home = &Place(world, "Home", nullptr, {6.0f, 0.0f, 0.0f});
    game.quarantine = &Place(world, "Quarantine", nullptr, {-6.0f, 0.0f, 0.0f});
    game.homeLeft = &Place(world, "HomeLeft", nullptr, {-8.0f, 0.0f, 4.0f});
    game.homeRight = &Place(world, "HomeRight", nullptr, {8.0f, 0.0f, 4.0f});

    engine::Object& light = world.CreateObject("GameLight");
    light.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    light.AddComponent<engine::Light>();
    game.gameLight = &light;

    // The publisher kit's container exists before any component's first frame; the facade beside it.
    world.CreateObject("Bootstrap").AddComponent<vornex::Bootstrap>();
    BuildSdkController(world);
    game.adsManager = &world.CreateObject("AdsZABManager").AddComponent<AdsZABManager>();
    // The messages are loaded before GameContent::Build registers its entries, so they cannot
    // depend on those.
    world.CreateObject("LocalNotificationManager").AddComponent<LocalNotificationManager>().messages =
        PushNotificationMessages::Load(world.Get<engine::Resources>());

    EventUploadSettings::Apply(world);
    StageLibrary::RegisterAll(world);
    GameContent::Build(world);
    BuildScreens(world);
}

#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "room/CameraRotation.h"
#include "room/DoctorScript.h"
#include "room/ScrollSnapping.h"
#include "room/SettingRoom.h"
#include "room/UIShop.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIMenu.h"

// The whole game run to the menu, with its room built, and the ways into the shop a player takes.
class RoomFixture : public ScreensFixture {
  protected:
    void SetUp() override { Boot(); }

    // Start-up to the menu; the room rebuilds itself from the saved list on the way.
    void Boot() {
        BootToMenu();
        room = game->scriptRoom.get();
        shop = ui->uiShop.get();
        ASSERT_NE(room, nullptr);
        ASSERT_NE(shop, nullptr);
        Seconds(0.5);
    }

    // A second run of the game on the same data folder.
    void Restart() {
        Reboot();
        world->Get<engine::Application>().setDevelopmentBuild(true);
        audio = std::make_shared<engine::RecordingAudioBackend>();
        world->Get<engine::AudioSystem>().SetBackend(audio);
        ReportedScene::Build(*world);
        ui = UIManager::Instance();
        game = GameManager::Instance();
        Boot();
    }

    // The menu's Shop button, and the transition behind it played out.
    void EnterShop() {
        Tap(ui->uiMenu->shop->object());
        Seconds(1.5);
        ASSERT_EQ(ui->currState, Enums::UISTATE::SHOP);
    }

    void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        Tap(button->object());
    }

    engine::Object* Piece(int category) { return room->FurnitureField(category)->get(); }

    // The names of the furniture instances under the room's furniture slot.
    std::vector<std::string> FurnitureNames() const {
        std::vector<std::string> names;
        for (const engine::Object* child : room->parent->children())
            if (!child->destroyed()) names.push_back(child->name());
        return names;
    }

    static std::vector<bool> Shown(const std::vector<engine::Ref<engine::Object>>& staff) {
        std::vector<bool> shown;
        for (const auto& item : staff)
            shown.push_back(item && item->activeSelf());
        return shown;
    }
    std::vector<bool> RoomStaff() const { return Shown(room->doctorStaff); }
    std::vector<bool> MenuStaff() const { return Shown(game->doctorMainMenu->doctorStaff); }

    engine::Transform& CameraPlace() const { return room->cam->transform(); }
    float FieldOfView() const { return room->cam->GetComponent<engine::Camera>()->fieldOfView; }

    static void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    // The same rotation, however its Euler angles were written.
    static void ExpectTurnedTo(const glm::quat& actual, const glm::vec3& euler) {
        float alignment = std::abs(glm::dot(actual, engine::Transform::QuatFromEuler(euler)));
        EXPECT_NEAR(alignment, 1.0f, 1e-4f);
    }

    SettingRoom* room = nullptr;
    UIShop* shop = nullptr;
};

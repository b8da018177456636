#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/input/SimulatedTouch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "harness/ReportedScene.h"
#include "platform/headless/RecordingAudioBackend.h"
#include "scene/GameContent.h"
#include "tests/game/GameFixture.h"
#include "ui/UIManager.h"

// The game's first scene with its content, run to the main menu, with what was heard recorded.
class ScreensFixture : public GameFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ScreensFixture() {
        // A development build, whose log stays on after the first frame: the checks read it.
        world->Get<engine::Application>().setDevelopmentBuild(true);
        audio = std::make_shared<engine::RecordingAudioBackend>();
        world->Get<engine::AudioSystem>().SetBackend(audio);
        world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
        ReportedScene::Build(*world);
        if (!world->FindFirst<AudioManager>()) GameContent::Build(*world);
        ui = UIManager::Instance();
        game = GameManager::Instance();
    }

    bool MenuOpen() const {
        return ui->mainMenu && ui->mainMenu->activeSelf() && !ui->raycastActive() &&
               !(ui->loadingScreen && ui->loadingScreen->activeSelf());
    }

    void BootToMenu() {
        // Start-up asks the disk for content that may not be there; waiting for those reads each frame
        // keeps the boot the same however busy the machine is.
        auto& resources = world->Get<engine::Resources>();
        for (int i = 0; i < 1200 && !MenuOpen(); ++i) {
            resources.WaitForReads();
            Frames(1);
        }
        ASSERT_TRUE(MenuOpen()) << "start-up never reached the menu";
    }

    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    void PressBack() {
        world->Get<engine::Input>().InjectBack();
        Frames(1);
    }

    // A finger on the middle of the object, as a player would press it.
    void Tap(engine::Object& object) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr) << object.Path();
        engine::SimulatedTouch(*world).Tap(rect->screenRect().center());
    }

    // The clips started since `mark` (an index into the recorded events).
    std::vector<std::string> SoundsSince(size_t mark) const {
        std::vector<std::string> names;
        const auto& events = audio->events();
        for (size_t i = mark; i < events.size(); ++i)
            if (events[i].kind == engine::AudioEvent::Kind::VoiceStarted && events[i].clip)
                names.push_back(events[i].clip->name());
        return names;
    }
    size_t SoundMark() const { return audio->events().size(); }

    // Brings the wallet to `amount` the way the game moves it: paid in, or spent.
    void SetWallet(int amount) {
        const int change = amount - game->Money();
        if (change >= 0)
            game->Receive(change);
        else
            ASSERT_TRUE(game->Spend(-change));
    }

    static bool Shown(const engine::Ref<engine::Object>& object) {
        return object && object->activeInHierarchy();
    }

    // Start-up logs its missing room and the like; kept here, not printed.
    engine::LogCapture log;
    std::shared_ptr<engine::RecordingAudioBackend> audio;
    UIManager* ui = nullptr;
    GameManager* game = nullptr;
};

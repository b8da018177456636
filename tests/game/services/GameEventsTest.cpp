/*
 * Plays the game from the menu through settings, a level, its result and the vaccine, and checks
 * that the same seven events reach both sinks in the same order. The SDK's side is read from its
 * record, the attribution side from log lines parsed back into the same Sent form, so one expected
 * list serves for both. The helpers follow the order of play, and each relies on the screen the
 * one before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/AnalyticsRecord.h"
#include "gameplay/LevelController.h"
#include "tests/game/ui/ScreensFixture.h"
#include "ui/UIResult.h"
#include "ui/UISettings.h"

using Enums::UISTATE;

namespace {

// The defaulted comparison covers the three fields, which lets whole lists be compared at once.
struct Sent {
    std::string name;
    std::string parameter;
    std::string value;
    bool operator==(const Sent&) const = default;
};

// Lets the test framework print readable events when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Sent& sent) {
    return out << sent.name << " " << sent.parameter << "=" << sent.value;
}

// The game's own events, sent from where they happen in play, as both sinks receive them: the
// analytics SDK's record, and the attribution service, which on this desktop writes each to the log.
class GameEvents : public ScreensFixture {
  protected:
    GameEvents() { engine::AnalyticsRecord::Install(*world); }

    std::vector<Sent> SdkEvents() const {
        std::vector<Sent> out;
        for (const auto& event :
             world->Get<engine::AnalyticsRecord>().events(engine::AnalyticsRecord::Sink::Sdk))
            out.push_back({event.name, event.parameter, event.value});
        return out;
    }

    // The attribution service's log lines for the game's events, read back into events.
    std::vector<Sent> AttributionEvents() const {
        std::vector<Sent> out;
        const std::string prefix = "[Editor] LogEvent ";
        for (const engine::LogLine& line : log.lines()) {
            const std::string& text = line.text;
            const size_t params = text.find(" params: ");
            if (text.rfind(prefix, 0) != 0 || params == std::string::npos) continue;
            // The marker is 9 characters long, so the pair starts right after it. From Level=5
            // followed by a comma and a space, the equals sign is at 5 and the comma at 7, which
            // leaves one character of value, 5.
            const std::string pair = text.substr(params + 9);
            const size_t equals = pair.find('=');
            const size_t comma = pair.find(", ");
            // A line that lacks either sign carries no parameter in the expected form, such as a
            // session line, and is passed over.
            if (equals == std::string::npos || comma == std::string::npos) continue;
            const std::string name = text.substr(prefix.size(), params - prefix.size());
            // The ad units report through the same service; only the game's one-parameter events here.
            if (pair.find(", ", comma + 2) != std::string::npos) continue;
            out.push_back({name, pair.substr(0, equals), pair.substr(equals + 1, comma - equals - 1)});
        }
        return out;
    }

    // Clears the virus notice, makes level 5 both the latest and the current one, and gives the
    // transition three seconds to reach play. A failed assertion here ends this helper, not the
    // calling test.
    void PlayLevelFive() {
        game->NewVirus(false);
        game->LatestLevel(5);
        game->Level(5);
        ui->StartTransition(true, false, 0);
        Seconds(3);
        ASSERT_EQ(ui->currState, UISTATE::INGAME);
    }

    void FinishWithEveryVerdictRight() {
        LevelController* level = game->levelController();
        ASSERT_NE(level, nullptr);
        // Counts the whole queue as judged correctly, then steps past each character without
        // playing it. That earns the three stars seen in the FinishGame value, 5_3.
        game->CorrectPerson(game->TotalPerson());
        for (int i = 0; i < level->totalCharacter(); ++i)
            level->ChangingCurrentCharacter();
        game->FinishStage();
        Frames(2);
        ASSERT_EQ(ui->currState, UISTATE::RESULT);
    }

    // The double-money offer, watched to its end: it pays out and moves on to the vaccine.
    void WatchTheVideo() {
        Seconds(1.3);
        ui->uiResult->WatchAds();
        Seconds(20);
    }

    void FundTheVaccine() {
        Seconds(0.6);
        ui->uiResult->Vaccine(0);
    }

    // Taps the real switch on the settings screen, which must be open, and leaves half a second
    // for it to react.
    void FlipSwitch(const char* name) {
        engine::Object* flip =
            world->FindObject(std::string("Canvas/Settings/Content/List/") + name + "/Switch");
        ASSERT_NE(flip, nullptr) << name;
        Tap(*flip);
        Seconds(0.5);
    }
};

}  // namespace

TEST_F(GameEvents, EachOfTheSevenReachesBothSinksWithItsParameter) {
    BootToMenu();
    EXPECT_TRUE(log.Contains("[Editor] LogEvent af_open_session", engine::LogLevel::Info))
        << "the desktop's attribution service started with the game";
    EXPECT_TRUE(SdkEvents().empty()) << "start-up sends none of the game's events";

    ui->UIState(UISTATE::SETTINGS, 0);
    Seconds(0.6);
    FlipSwitch("Sound");
    FlipSwitch("Music");
    FlipSwitch("Vibration");
    ui->UIState(UISTATE::MENU, 0);
    Seconds(0.6);
    PlayLevelFive();
    // Gives the player enough coins for the donation of 200 at the end.
    SetWallet(1000);
    FinishWithEveryVerdictRight();
    WatchTheVideo();
    FundTheVaccine();

    // The list is in order of play. The switches report 0 because each starts on and is tapped
    // once.
    const std::vector<Sent> expected{
        {"SFX", "SFX", "0"},
        {"BGM", "BGM", "0"},
        {"Vibrate", "Vibrate", "0"},
        {"StartGame", "Level", "5"},
        {"FinishGame", "Level_Star", "5_3"},
        {"ClickRetryAds", "Level", "5"},
        {"Donate", "Coin", "200"},
    };
    EXPECT_EQ(SdkEvents(), expected);
    EXPECT_EQ(AttributionEvents(), expected);
    EXPECT_FALSE(log.Contains("Missing an analytics provider")) << "the ad units found their sink";
}

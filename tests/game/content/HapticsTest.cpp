/*
 * Runs the haptics calls against a recording motor and compares the pulse lengths it was asked
 * for. The fixture hands the motor to the vibration service and declares the device a phone; tests
 * then change the flag or the phone setting, make their calls and read the requests back through
 * Pulses().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/Haptics.h"
#include "content/VibrateController.h"
#include "engine/sdk/VibrationService.h"
#include "platform/headless/RecordingVibration.h"
#include "tests/game/GameFixture.h"

using Enums::HAPTICS;

namespace {

class HapticsTest : public GameFixture {
  protected:
    HapticsTest() {
        // The pointer is shared with the service, so the fixture can go on reading requests after
        // handing the device over.
        motor = std::make_shared<engine::RecordingVibration>(world->time());
        auto& service = world->Get<engine::VibrationService>();
        service.SetDevice(motor);
        service.SetPhone(true);
    }
    std::vector<int> Pulses() const {
        std::vector<int> ms;
        for (const auto& request : motor->requests())
            ms.push_back(request.milliseconds);
        return ms;
    }

    std::shared_ptr<engine::RecordingVibration> motor;
};

TEST_F(HapticsTest, EachKindGivesOnePulseOfItsLength) {
    // The last two rows cast plain numbers to the kind and expect the same 100 ms that MEDIUM
    // gives.
    const struct {
        HAPTICS kind;
        int ms;
    } table[] = {{HAPTICS::LIGHT, 50},    {HAPTICS::MEDIUM, 100},  {HAPTICS::HEAVY, 250},
                 {HAPTICS::SUCCESS, 100}, {HAPTICS::WARNING, 100}, {HAPTICS::FAILURE, 100},
                 {HAPTICS(0), 100},       {HAPTICS(42), 100}};
    for (const auto& row : table) {
        // Cleared for each row, so the comparison sees one request and not those of the rows
        // before.
        motor->Clear();
        EXPECT_TRUE(Haptics::Haptic(row.kind));
        EXPECT_EQ(Pulses(), std::vector<int>{row.ms}) << int(row.kind);
    }
}

TEST_F(HapticsTest, TheFlagStartsSetAndClearingItStopsEveryPulse) {
    EXPECT_TRUE(Haptics::HapticsActive());
    Haptics::SetHapticsActive(false);
    EXPECT_FALSE(Haptics::Haptic(HAPTICS::WARNING));
    // The controller does not go through Haptics here, yet the same flag must silence it.
    world->CreateObject("Buzzer").AddComponent<VibrateController>().Vib(80);
    EXPECT_TRUE(Pulses().empty());
    Haptics::SetHapticsActive(true);
    EXPECT_TRUE(Haptics::Haptic(HAPTICS::WARNING));
    EXPECT_EQ(Pulses(), std::vector<int>{100});
}

TEST_F(HapticsTest, OnlyAPhoneVibrates) {
    world->Get<engine::VibrationService>().SetPhone(false);
    EXPECT_FALSE(Haptics::Haptic(HAPTICS::LIGHT));
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(HapticsTest, VibrateControllerAsksForItsLengthAndAHugeOneIsCutNotWrapped) {
    VibrateController& controller = world->CreateObject("Buzzer").AddComponent<VibrateController>();
    controller.Vib(70);
    controller.DoVibrate(int64_t(1) << 32);  // would read as 0 if narrowed before the cut
    EXPECT_EQ(Pulses(), (std::vector<int>{70, engine::VibrationService::kMaxMilliseconds}));
}

TEST_F(HapticsTest, EveryWorldStartsWithVibrationEnabled) {
    Haptics::SetHapticsActive(false);
    // The flag was cleared in the world before this, so a value carried over would read false.
    Reboot();
    EXPECT_TRUE(Haptics::HapticsActive());
}

}  // namespace

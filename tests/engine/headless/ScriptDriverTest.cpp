/*
 * Runs short text scripts against a headless world and checks what they do to the game and what
 * they print. A script is parsed, played by a driver on the fixture's world and clock, and judged
 * by its exit code, by the printed text and by small components that note what reached them.
 * World, clock and both output streams outlive a single play, so a later script in the same test
 * carries on from where the earlier one stopped.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/sdk/VibrationService.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Text.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/Script.h"
#include "platform/headless/ScriptDriver.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A full-screen surface that remembers where the pointer went down and came up.
class Surface : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    void OnPointerDown(const PointerEvent& e) override { down = e.position; }
    void OnPointerUp(const PointerEvent& e) override { up = e.position; }
    glm::vec2 down{-1.0f}, up{-1.0f};
};

// Counts the frames that saw a back press and spells pauses and resumes as a string of P and R, so
// that their order can be checked too.
class Watcher : public Component {
  public:
    int backs = 0;
    std::string pauses;

  protected:
    void Update() override { backs += world().Get<Input>().backPressedThisFrame() ? 1 : 0; }
    void OnApplicationPause(bool paused) override { pauses += paused ? "P" : "R"; }
};

// On one frame: a log line and a pulse of the phone's motor.
class Noise : public Component {
  public:
    int64_t frame = 2;
    int made = 0;

  protected:
    void Update() override {
        // An exact match on the frame number makes the noise happen once, however many frames
        // follow.
        if (world().time().frameCount != frame) return;
        Log::Info("noise");
        world().Get<VibrationService>().Vibrate(40);
        ++made;
    }
};

class ScriptDriverTest : public engine::testing::UiFixture {
  protected:
    // Parses and plays one script, keeps the driver's final state and returns its exit code. Text
    // that does not parse fails the test and gives -1. The driver is new for each call, while out
    // and err keep what earlier calls wrote.
    int Play(const std::string& text, ScriptDriver::Recording recording = ScriptDriver::Recording::ForDumps) {
        std::string error;
        auto script = Script::Parse(text, error);
        EXPECT_TRUE(script) << error;
        if (!script) return -1;
        ScriptDriver driver(world, clock, out, err, recording);
        const int code = driver.Run(*script);
        // Taken while the driver is still alive, since it goes away when this method returns.
        state = driver.State();
        return code;
    }
    // The dumps printed, one JSON object each.
    std::vector<nlohmann::ordered_json> Dumps() const {
        std::vector<nlohmann::ordered_json> dumps;
        std::istringstream lines(out.str());
        // Parses every printed line as JSON, so it suits scripts whose only output is dumps; a
        // line from tree would make the parse throw.
        for (std::string line; std::getline(lines, line);)
            dumps.push_back(nlohmann::ordered_json::parse(line));
        return dumps;
    }
    nlohmann::ordered_json state;
    // World comes from the base fixture and is therefore already built when the clock is made from
    // it.
    HeadlessClock clock{world};
    std::ostringstream out, err;
};

}  // namespace

TEST_F(ScriptDriverTest, ClicksGoThroughTheEventSystemLikeATouch) {
    int clicks = 0;
    ClickCounter("Play", {540, 960}, {300, 120}, clicks);
    EXPECT_EQ(Play("click Canvas/Play\nclick Canvas/Play\n"), ScriptDriver::kOk);
    EXPECT_EQ(clicks, 2);

    Image& blocker = Blocker();
    EXPECT_EQ(Play("click Canvas/Play\n"), ScriptDriver::kOk);
    EXPECT_EQ(clicks, 2) << "the blocker swallows the touch";
    // Switching the blocker off lets the same touch through again, so the earlier miss was its
    // doing.
    blocker.object().SetActive(false);
    EXPECT_EQ(Play("click Canvas/Play\n"), ScriptDriver::kOk);
    EXPECT_EQ(clicks, 3);

    EXPECT_EQ(Play("click Canvas/Missing\n"), ScriptDriver::kScriptError);
    // Line numbers start at 1 within the script being played, not across the scripts of the test.
    EXPECT_NE(err.str().find("line 1: click: no widget at \"Canvas/Missing\""), std::string::npos);
}

TEST_F(ScriptDriverTest, SwipesAndTapsPressAtTheCentreOfTheScreen) {
    Object& o = world.CreateObject("Surface", &canvasObject);
    // Fills the canvas so that a press at the centre of the screen lands on it.
    o.AddComponent<RectTransform>().FillParent();
    o.AddComponent<Image>();
    auto& surface = o.AddComponent<Surface>();

    EXPECT_EQ(Play("swipe -120\n"), ScriptDriver::kOk);
    // The press is at the centre, 270, 480. A swipe of -120 moves along x alone, so the release is
    // at 270 - 120 = 150 with y unchanged.
    EXPECT_EQ(surface.down, glm::vec2(270, 480));
    EXPECT_EQ(surface.up, glm::vec2(150, 480));
    EXPECT_EQ(Play("tap\n"), ScriptDriver::kOk);
    // The swipe left 150 here, so 270 shows that the tap released where it pressed.
    EXPECT_EQ(surface.up, glm::vec2(270, 480));
}

TEST_F(ScriptDriverTest, BackKeyPauseAndResumeReachTheGame) {
    auto& watcher = world.CreateObject("Watcher").AddComponent<Watcher>();
    EXPECT_EQ(Play("key back\npause\nresume\nframes 3\n"), ScriptDriver::kOk);
    // Three more frames run after the key, yet the press is seen in just one.
    EXPECT_EQ(watcher.backs, 1);
    EXPECT_EQ(watcher.pauses, "PR");
}

TEST_F(ScriptDriverTest, DumpTreeAndExpectReadTheSameState) {
    Widget("Title", {540, 1700}, {800, 100}).AddComponent<Text>().SetText("Checkpoint");
    // In a JSON pointer ~1 stands for a slash, so this path names the key "Canvas/Title" inside
    // "texts". The frame is 2 because the world is new and the script has run two frames.
    EXPECT_EQ(Play("frames 2\nexpect /texts/Canvas~1Title \"Checkpoint\"\nexpect /frame 2\ndump\ntree\n"),
              ScriptDriver::kOk)
        << err.str();
    EXPECT_NE(out.str().find("\"Canvas/Title\":\"Checkpoint\""), std::string::npos) << out.str();
    // The newline on both sides makes sure the path stands on a line of its own, which the dump's
    // JSON text could not satisfy.
    EXPECT_NE(out.str().find("\nCanvas/Title\n"), std::string::npos) << out.str();

    // A value that differs has its own exit code, apart from the one for a script error such as a
    // missing widget.
    EXPECT_EQ(Play("expect /texts/Canvas~1Title \"Other\"\n"), ScriptDriver::kExpectFailed);
    EXPECT_NE(
        err.str().find("line 1: expect /texts/Canvas~1Title: expected \"Other\", actual \"Checkpoint\""),
        std::string::npos)
        << err.str();
}

TEST_F(ScriptDriverTest, ADumpShowsTheLogAndPulsesSinceThePreviousOne) {
    world.CreateObject("Noise").AddComponent<Noise>();
    world.Get<VibrationService>().SetPhone(true);
    // The noise comes on frame 2, inside the first four frames. The second four are quiet, so the
    // second dump has to come out empty.
    ASSERT_EQ(Play("frames 4\ndump\nframes 4\ndump\n"), ScriptDriver::kOk) << err.str();
    const std::vector<nlohmann::ordered_json> dumps = Dumps();
    ASSERT_EQ(dumps.size(), 2u) << out.str();
    EXPECT_EQ(dumps[0]["vibrations"], nlohmann::ordered_json::parse("[40]"));
    // Turns the log section back into text so that a plain search finds the line whatever
    // surrounds it.
    EXPECT_NE(dumps[0]["log"].dump().find("[info] noise"), std::string::npos) << dumps[0]["log"];
    EXPECT_EQ(dumps[1]["vibrations"], nlohmann::ordered_json::array());
    EXPECT_EQ(dumps[1]["log"], nlohmann::ordered_json::array());
}

TEST_F(ScriptDriverTest, UnrecordedTheStateShowsNoLogSoundOrPulse) {
    Noise& noise = world.CreateObject("Noise").AddComponent<Noise>();
    world.Get<VibrationService>().SetPhone(true);
    ASSERT_EQ(Play("frames 4\n", ScriptDriver::Recording::Off), ScriptDriver::kOk) << err.str();
    // Proves the log line and the pulse did happen; without it, empty sections could just mean a
    // quiet run.
    EXPECT_EQ(noise.made, 1);
    for (const char* section : {"log", "sounds", "vibrations"})
        EXPECT_EQ(state[section], nlohmann::ordered_json::array()) << section;
}

TEST(ScriptTest, PrintsTheStateOnlyWithADumpOrAnExpect) {
    // Pairs a script with whether it prints the state. Printing the tree does not count, nor does
    // the word dump inside a comment, while an expect counts even without a dump.
    const std::pair<const char*, bool> cases[] = {
        {"frames 3\ntree\nwait 1\n", false},
        {"frames 3\ndump\n", true},
        {"expect /frame 3\n", true},
        {"# dump\nquit\n", false},
    };
    for (const auto& [text, prints] : cases) {
        std::string error;
        const std::optional<Script> script = Script::Parse(text, error);
        ASSERT_TRUE(script) << error;
        EXPECT_EQ(script->PrintsState(), prints) << text;
    }
}

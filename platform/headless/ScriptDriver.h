#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "platform/headless/Script.h"

namespace engine {

class HeadlessClock;
class RecordingNotifications;
class RecordingShareBridge;
class RecordingVibration;
class StartedClips;
class World;

// Plays a script against a running world on the virtual clock: frames, simulated touches, the back
// key, pause and resume, the wall clock, the social SDK's own screens over the game, and the state
// checks (dump, tree, expect). It records what would have been heard, felt, notified and shared, for
// the dump. Touches go through the input
// system like a finger's, so blockers and non-interactable buttons stop them as they would a player.
class ScriptDriver {
  public:
    enum ExitCode { kOk = 0, kExpectFailed = 1, kScriptError = 2 };
    // Whether the driver keeps what a dump shows of the time since the one before: the log, the sounds
    // started and the vibrations, each let go once printed. A run that never prints its state (a bot,
    // a script without dump or expect) keeps none of them, so it stays the same size however long it
    // plays.
    enum class Recording { ForDumps, Off };

    ScriptDriver(World& world, HeadlessClock& clock, std::ostream& out, std::ostream& err,
                 Recording recording = Recording::ForDumps);
    ~ScriptDriver();

    // Runs every line, or stops at the first failure or quit. Returns the process exit code.
    int Run(const Script& script);
    // What a dump would print now, without starting a new "since the previous dump" period.
    nlohmann::ordered_json State() const;

  private:
    int Execute(const ScriptLine& line);
    int Click(const ScriptLine& line);
    int Social(const ScriptLine& line);
    void Touch(glm::vec2 from, glm::vec2 to, int moveFrames);
    int Expect(const ScriptLine& line);
    void Dump();
    void Tree() const;
    // Frames until the network and the video players wait on nothing, within kSettlePatience of real
    // time: for runs against a real server, whose answers come when they come.
    void Settle();
    bool Settled() const;
    glm::vec2 ScreenCentre() const;

    World& world_;
    HeadlessClock& clock_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<LogCapture> capture_;
    std::shared_ptr<StartedClips> audio_;
    std::shared_ptr<RecordingVibration> vibration_;
    std::shared_ptr<RecordingNotifications> notifications_;
    std::shared_ptr<RecordingShareBridge> shares_;
};

}  // namespace engine

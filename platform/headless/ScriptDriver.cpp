#include "platform/headless/ScriptDriver.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StateReport.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/sdk/LocalNotificationService.h"
#include "engine/sdk/LocalSocialSdk.h"
#include "engine/sdk/ShareService.h"
#include "engine/sdk/SocialSdkService.h"
#include "engine/sdk/VibrationService.h"
#include "engine/sdk/WallTime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/RecordingNotifications.h"
#include "platform/headless/RecordingShareBridge.h"
#include "platform/headless/RecordingVibration.h"
#include "platform/headless/StartedClips.h"

namespace engine {

namespace {

constexpr int kPointerId = 0;
constexpr int kSwipeMoveFrames = 6;

// An inactive object hides its whole subtree, so only what is active in the hierarchy is listed,
// parents before children.
void CollectTree(const Object& object, std::ostream& out) {
    if (!object.activeInHierarchy()) return;
    out << object.Path() << "\n";
    for (const Object* child : object.children())
        CollectTree(*child, out);
}

nlohmann::ordered_json PrefsAsJson(const PrefStore& store) {
    nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
    // Each stored value keeps its own JSON type instead of becoming text. The init-capture gives
    // the lambda a plain reference in place of the structured binding.
    for (const auto& [key, value] : store.values())
        std::visit([&, &k = key](const auto& v) { prefs[k] = v; }, value);
    return prefs;
}

}  // namespace

ScriptDriver::ScriptDriver(World& world, HeadlessClock& clock, std::ostream& out, std::ostream& err,
                           Recording recording)
    : world_(world),
      clock_(clock),
      out_(out),
      err_(err),
      capture_(std::make_unique<LogCapture>(
          false, recording == Recording::ForDumps ? LogCapture::Lines::Kept : LogCapture::Lines::Dropped)),
      notifications_(std::make_shared<RecordingNotifications>(world.time())),
      shares_(std::make_shared<RecordingShareBridge>()) {
    // These two stay null when nothing will be dumped, so later uses test them first; the
    // notification and share recorders always exist.
    if (recording == Recording::ForDumps) {
        audio_ = std::make_shared<StartedClips>();
        vibration_ = std::make_shared<RecordingVibration>(world.time());
    }
    // Unrecorded, sound goes nowhere and the motor is the one that never moves: what a window's
    // backend would have been handed is dropped either way.
    world_.Get<AudioSystem>().SetBackend(audio_);
    world_.Get<VibrationService>().SetDevice(vibration_);
    auto& notifications = world_.Get<LocalNotificationService>();
    notifications.SetSdk(notifications_);
    // The callback holds a share of the recorder and not the driver itself, so the recorder stays
    // alive as long as the service keeps the callback.
    notifications.SetClock([recorder = notifications_] { return recorder->Now(); });
    // Events are stamped on the same wall clock, so a seed gives the same store on any machine.
    world_.Get<EventStoreService>().SetClock([recorder = notifications_] {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(recorder->Now());
    });
    world_.Get<ShareService>().SetBridge(shares_);
}

ScriptDriver::~ScriptDriver() = default;

int ScriptDriver::Run(const Script& script) {
    for (const ScriptLine& line : script.lines()) {
        // Quit ends the run as a success, and the lines after it are not executed.
        if (line.command == "quit") return kOk;
        int code = Execute(line);
        if (code != kOk) return code;
    }
    return kOk;
}

// Relies on the checks made when parsing: arguments are indexed, converted and dereferenced here
// without further tests.
int ScriptDriver::Execute(const ScriptLine& line) {
    const std::string& c = line.command;
    Input& input = world_.Get<Input>();
    if (c == "wait") {
        clock_.RunSeconds(std::stod(line.args[0]));
    } else if (c == "frames") {
        clock_.RunFrames(std::stol(line.args[0]));
    } else if (c == "click") {
        return Click(line);
    } else if (c == "swipe") {
        glm::vec2 centre = ScreenCentre();
        Touch(centre, centre + glm::vec2(std::stof(line.args[0]), 0.0f), kSwipeMoveFrames);
    } else if (c == "tap") {
        glm::vec2 centre = ScreenCentre();
        Touch(centre, centre, 0);
    } else if (c == "key") {
        if (std::optional<Key> key = Script::KeyNamed(line.args[0]))
            input.InjectKey(*key);
        else
            input.InjectBack();
        clock_.Tick();
    } else if (c == "pause" || c == "resume") {
        world_.SetApplicationPaused(c == "pause");
        clock_.Tick();
    } else if (c == "social") {
        return Social(line);
    } else if (c == "clock") {
        // Runs no frame. Notifications that became due by the jump move to shown when the state is
        // next read.
        notifications_->SetNow(*ParseWallTime(line.args[0]));
    } else if (c == "dump") {
        Dump();
    } else if (c == "tree") {
        Tree();
    } else if (c == "settle") {
        Settle();
    } else if (c == "expect") {
        return Expect(line);
    }
    return kOk;
}

void ScriptDriver::Settle() {
    constexpr auto kPatience = std::chrono::seconds(10);
    constexpr auto kDecodeAhead = std::chrono::milliseconds(5);
    // The limit is real time, since requests and decoders work in real time even when the world's
    // clock is virtual.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    do {
        // Requests finish first, then a frame lets the world react. That frame may start new
        // requests or videos, which is why the check comes after it and the loop repeats.
        world_.Get<HttpClient>().WaitIdle();
        clock_.Tick();
        if (Settled()) return;
        // A decoder is its own thread; give it a moment to have a frame ready.
        std::this_thread::sleep_for(kDecodeAhead);
    } while (std::chrono::steady_clock::now() < deadline);
    // Running out of patience is only reported; the script goes on with its next line.
    err_ << "settle: still waiting after " << kPatience.count() << " s\n";
}

bool ScriptDriver::Settled() const {
    if (world_.Get<HttpClient>().pending() > 0) return false;
    for (const VideoPlayer* player : world_.FindAll<VideoPlayer>())
        if (player->state() == VideoPlayer::State::Loading) return false;
    return true;
}

int ScriptDriver::Social(const ScriptLine& line) {
    // Casting the address yields null for another SDK, where casting the reference would throw.
    auto* social = dynamic_cast<LocalSocialSdk*>(&world_.Get<SocialSdkService>().sdk());
    if (!social) {
        err_ << "line " << line.number << ": social: the social SDK is not the local stand-in\n";
        return kScriptError;
    }
    // "hide" covers the game and "show" uncovers it; the frame after it lets the world respond.
    social->CoverGame(line.args[0] == "hide");
    clock_.Tick();
    return kOk;
}

glm::vec2 ScriptDriver::ScreenCentre() const {
    const Screen& screen = world_.Get<Input>().screen();
    return {screen.width * 0.5f, screen.height * 0.5f};
}

int ScriptDriver::Click(const ScriptLine& line) {
    const std::string& path = line.args[0];
    Object* object = world_.FindObject(path);
    // A missing object and one without a RectTransform end in the same error.
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        err_ << "line " << line.number << ": click: no widget at \"" << path << "\"\n";
        return kScriptError;
    }
    // The click is ordinary pointer input at the widget's centre, not a direct call on the widget.
    glm::vec2 centre = rect->screenRect().center();
    Touch(centre, centre, 0);
    return kOk;
}

// Press, moves and release each get a frame of their own. A swipe of 120 pixels with 6 moves
// advances 20 per frame and takes 8 frames in all; with no moves the loop, and its division, is
// skipped and 2 frames run.
void ScriptDriver::Touch(glm::vec2 from, glm::vec2 to, int moveFrames) {
    Input& input = world_.Get<Input>();
    input.InjectPointerDown(kPointerId, from);
    clock_.Tick();
    for (int i = 1; i <= moveFrames; ++i) {
        input.InjectPointerMove(kPointerId, from + (to - from) * (float(i) / float(moveFrames)));
        clock_.Tick();
    }
    input.InjectPointerUp(kPointerId, to);
    clock_.Tick();
}

// Builds the whole state afresh and changes no recorder's log on purpose, so several expects in a
// row see the same sounds, pulses and log lines.
nlohmann::ordered_json ScriptDriver::State() const {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    state["frame"] = world_.time().frameCount;
    state["time"] = world_.time().time;
    state["timeScale"] = world_.time().timeScale;
    if (auto* report = world_.Find<StateReport>()) {
        // Report sections are merged at the top level beside the driver's own keys, so a pointer
        // reaches them without a prefix.
        nlohmann::ordered_json sections = report->Collect();
        for (auto& [key, value] : sections.items())
            state[key] = value;
    }

    nlohmann::ordered_json texts = nlohmann::ordered_json::object();
    for (Text* text : world_.FindAll<Text>())
        if (text->isActiveAndEnabled()) texts[text->object().Path()] = text->text();
    state["texts"] = std::move(texts);
    state["prefs"] = PrefsAsJson(Preferences::Of(world_));

    nlohmann::ordered_json log = nlohmann::ordered_json::array();
    for (const LogLine& line : capture_->lines())
        log.push_back(std::string(Log::Tag(line.level)) + " " + line.text);
    state["log"] = std::move(log);

    // The array is present even when nothing was recorded, so the state keeps the same shape in
    // both recording modes.
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    if (audio_)
        for (const std::string& name : audio_->names())
            sounds.push_back(name);
    state["sounds"] = std::move(sounds);

    nlohmann::ordered_json pulses = nlohmann::ordered_json::array();
    if (vibration_)
        for (const RecordingVibration::Request& request : vibration_->requests())
            pulses.push_back(request.milliseconds);
    state["vibrations"] = std::move(pulses);
    state["notifications"] = notifications_->Report();
    state["shares"] = shares_->Report();
    return state;
}

// Log lines, sounds and vibrations start anew after each dump. Notifications and shares are not
// cleared, so later dumps show earlier ones again.
void ScriptDriver::Dump() {
    out_ << DumpJson(State()) << "\n";
    out_.flush();
    // The next dump shows only what comes after this one.
    capture_->Take();
    if (audio_) audio_->Clear();
    if (vibration_) vibration_->Clear();
}

void ScriptDriver::Tree() const {
    for (const Object* root : world_.roots())
        CollectTree(*root, out_);
    out_.flush();
}

int ScriptDriver::Expect(const ScriptLine& line) {
    nlohmann::ordered_json state = State();
    nlohmann::ordered_json expected = *ParseJson(line.args[1]);
    nlohmann::ordered_json actual;
    bool found = true;
    // An absent key or a bad array index throws, which is taken as missing. That keeps it apart
    // from a value that is present but null, so expecting null at an absent path fails.
    try {
        actual = state.at(nlohmann::ordered_json::json_pointer(line.args[0]));
    } catch (const nlohmann::json::exception&) {
        found = false;
    }
    // Numbers compare by value, so 1 matches 1.0.
    if (found && actual == expected) return kOk;
    err_ << "line " << line.number << ": expect " << line.args[0] << ": expected " << DumpJson(expected)
         << ", actual " << (found ? DumpJson(actual) : std::string("(missing)")) << "\n";
    return kExpectFailed;
}

}  // namespace engine

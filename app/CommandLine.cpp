/*
 * Turns the command line into a RunOptions, or into an exit status when there is nothing to run.
 * Parse declares the flags with CLI11 through Declarations, whose callbacks write into the options
 * while the parser runs; readers such as Size both check and convert a value. The mode is worked
 * out only after parsing, since it depends on which flags were given; options that do not belong
 * to it are then refused, and the bot's seed is filled in. Help and version text goes to the
 * output stream with status 0, refusals to the error stream.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/Const.h"

namespace {

// Shared by the help text and the refusals, so a new mode flag needs adding here as well as in
// DeclareModes.
constexpr const char* kUsage =
    "Usage: checkpoint [--headless [--autoplay | --balance] | --screenshot F.png | --frame-times | "
    "--sound-check | --demo | "
    "--events] "
    "[OPTIONS]";

constexpr const char* kKeys = R"(
Keys in the window:
  Right / Left arrow   send the patient home / to quarantine, as a swipe right / left
  Space                the tap: measure a hidden temperature, catch a runner
  R, I                 the RULES and ID CARD buttons
  Escape               back
  F11                  full screen
  Mouse                touch
)";

constexpr const char* kExamples = R"(
Examples:
  checkpoint                                       the game in a 540x960 window
  checkpoint --size 1080x2400 --safe-area 90,60    a tall phone with a notch and a gesture bar
  checkpoint --headless --script play.txt          a driver script without a window
  checkpoint --headless --autoplay --stages 1-5    the bot plays stages 1 to 5
  checkpoint --headless --balance --stages 1-10    the money curve of the first ten stages
  checkpoint --screenshot result.png --bot RESULT  the result screen as a picture
  checkpoint --frame-times                         how long a stage's frames take to draw
  checkpoint --sound-check                         how loud the first stages get, and whether they clip
  checkpoint --demo                                the demo a machine without a display gets
  checkpoint --events --data-dir /tmp/save         the analytics events the save has kept
  checkpoint --kit-sample                          the publisher kit's sample panel in a window)";

// The words used for a mode in Misplaced's refusals, so they must match the flags declared in
// DeclareModes. With no default case, a compiler can warn when a new mode is left out.
std::string ModeName(RunMode mode) {
    switch (mode) {
        case RunMode::Window:
            return "the window";
        case RunMode::Headless:
            return "--headless";
        case RunMode::Autoplay:
            return "--autoplay";
        case RunMode::Balance:
            return "--balance";
        case RunMode::Screenshot:
            return "--screenshot";
        case RunMode::FrameTimes:
            return "--frame-times";
        case RunMode::SoundCheck:
            return "--sound-check";
        case RunMode::Demo:
            return "--demo";
        case RunMode::Events:
            return "--events";
    }
    return "?";
}

// The whole text as one number, nothing before or after it.
template <class Number>
std::optional<Number> Read(std::string_view text) {
    // from_chars accepts no leading space or plus sign and reports a value too large for the type
    // as an error. It also stops quietly at the first character that does not fit, so "12px" would
    // read as 12 without the test that the end was reached.
    Number value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int> Whole(std::string_view text) {
    return Read<int>(text);
}

std::optional<float> Units(std::string_view text) {
    return Read<float>(text);
}

// "WxH", each side from 120 to 8192 pixels.
std::optional<WindowSize> Size(std::string_view text) {
    constexpr int kSmallest = 120;
    constexpr int kLargest = 8192;
    // Splits at the first x: "1080x2400" gives 1080 and 2400, while "1080x2400x2" leaves "2400x2"
    // for the height, which Whole refuses. A capital X is not a separator.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto width = Whole(text.substr(0, x));
    auto height = Whole(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    if (std::min(*width, *height) < kSmallest || std::max(*width, *height) > kLargest) return std::nullopt;
    return WindowSize{*width, *height};
}

// "TOP,BOTTOM" in canvas units: a phone's notch or gesture bar is well under 300.
std::optional<SafeArea> Insets(std::string_view text) {
    constexpr float kLargest = 300;
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto top = Units(text.substr(0, comma));
    auto bottom = Units(text.substr(comma + 1));
    // Written as a negated range because from_chars reads "nan" as a number, and NaN fails each
    // comparison: the negation refuses it, where tests for below 0 or above 300 would let it
    // through.
    if (!top || !bottom || !(*top >= 0 && *top <= kLargest && *bottom >= 0 && *bottom <= kLargest))
        return std::nullopt;
    return SafeArea{*top, *bottom};
}

// "A-B" or a single "A", stage numbers as the menu counts them.
std::optional<std::pair<int, int>> Stages(std::string_view text) {
    const size_t dash = text.find('-');
    // Without a dash substr takes the whole text, so "4" gives 4 and 4. "2-5" gives 2 and 5, "5-2"
    // is refused as reversed, and "-3" fails because nothing stands before the dash.
    auto first = Whole(text.substr(0, dash));
    auto last = dash == std::string_view::npos ? first : Whole(text.substr(dash + 1));
    if (!first || !last || *first < 1 || *last < *first || *last > Const::TOTAL_STAGE) return std::nullopt;
    return std::pair{*first, *last};
}

std::optional<double> Share(std::string_view text) {
    std::optional<double> value = Read<double>(text);
    // As in Insets, the negated form refuses NaN; both 0 and 1 are accepted.
    if (!value || !(*value >= 0 && *value <= 1)) return std::nullopt;
    return value;
}

// A folder or a named pipe is refused even when it could be opened, and the error overload makes a
// missing path a plain false instead of an exception. This looks at the file only while parsing,
// so whoever opens it later must still handle failure.
bool Readable(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), R_OK) == 0;
}

// A value check whose refusal reads "--flag <refusal>" once the parser names the flag.
template <class Read>
CLI::Validator Takes(Read read, std::string refusal) {
    // An empty string means the value is accepted, which is how CLI11 reads a validator's answer.
    // The reader's result is only tested here and then thrown away. The empty second argument is
    // the description, which CLI11 would otherwise add to the type name in the help.
    return CLI::Validator([read, refusal](std::string& text) { return read(text) ? std::string() : refusal; },
                          "");
}

// Help opens with the game's own usage line, which shows the modes, not CLI11's generic one.
class HelpFormatter : public CLI::Formatter {
  public:
    std::string make_usage(const CLI::App*, std::string) const override { return std::string(kUsage) + "\n"; }
    // Only the value's name: the modes an option excludes and its checks are in its description.
    std::string make_option_opts(const CLI::Option* option) const override {
        return option->get_type_name().empty() ? "" : " " + option->get_type_name();
    }
};

// The declarations: every mode flag and every option, each with the modes it belongs to.
class Declarations {
  public:
    // The callbacks declared here keep hold of the options and of this object, so both must live
    // until parsing is over. The methods run in the order in which modes_ and belongs_ are later
    // searched.
    explicit Declarations(RunOptions& options) : options_(options) {
        app_.set_help_flag("-h,--help", "this help, then exit");
        app_.set_version_flag("--version", std::string("checkpoint ") + CHECKPOINT_VERSION,
                              "the version, then exit");
        app_.formatter(std::make_shared<HelpFormatter>());
        app_.footer(std::string(kKeys) + kExamples);
        DeclareModes();
        DeclareEveryMode();
        DeclareHeadless();
        DeclareWindow();
        DeclareBots();
    }

    CLI::App& app() { return app_; }

    // The last mode given in the order of declaration, so "--headless --autoplay" is autoplay.
    RunMode Mode() const {
        // The flags' order on the command line plays no part: "--autoplay --headless" finds
        // headless first and then overwrites it with autoplay.
        RunMode mode = RunMode::Window;
        for (const auto& [option, given] : modes_)
            if (option->count() > 0) mode = given;
        return mode;
    }

    // The first option given that the mode has no use for, as a refusal; empty when all belong.
    std::string Misplaced(RunMode mode) const {
        for (const auto& [option, modes] : belongs_) {
            if (option->count() == 0 || modes.empty() ||
                std::find(modes.begin(), modes.end(), mode) != modes.end())
                continue;
            // "--size" with "--headless" reads "--size is not for --headless (only the window,
            // --screenshot, --frame-times)".
            std::string owners;
            for (RunMode owner : modes)
                owners += (owners.empty() ? "" : ", ") + ModeName(owner);
            return option->get_name() + " is not for " + ModeName(mode) + " (only " + owners + ")";
        }
        return "";
    }

  private:
    static constexpr const char* kModes = "Run modes (the window when none is given)";
    // What an option of every mode belongs to.
    static constexpr std::initializer_list<RunMode> kEveryMode = {};

    // A mode: its flag (or, for one that takes a value, its option), and whether it may go with the
    // headless modes or stands alone.
    enum class Combines { WithHeadless, Alone };
    void Mode(CLI::Option* option, RunMode mode, Combines combines) {
        option->group(kModes);
        // Each new mode is compared with those declared before it. That is enough, because CLI11
        // makes an exclusion work in both directions, and the parser then refuses the pair. The
        // look into alone_ covers a combining mode declared after one that stands alone.
        for (const auto& [other, otherMode] : modes_)
            if (combines == Combines::Alone || alone_.contains(otherMode)) option->excludes(other);
        if (combines == Combines::Alone) alone_.insert(mode);
        modes_.emplace_back(option, mode);
    }
    CLI::Option* Flag(const std::string& name, const std::string& what) { return app_.add_flag(name, what); }

    void DeclareModes() {
        // The order of these calls is part of the behaviour: Mode takes the last match, so
        // headless must come before autoplay and balance, and balance after autoplay.
        Mode(Flag("--headless",
                  "no window, on the virtual clock: plays --script, or --frames frames; "
                  "e.g. --headless --script play.txt"),
             RunMode::Headless, Combines::WithHeadless);
        Mode(Flag("--autoplay",
                  "the bot plays stages from a fresh save and prints stars, money and time per "
                  "stage; e.g. --headless --autoplay --stages 1-3"),
             RunMode::Autoplay, Combines::WithHeadless);
        // "--autoplay --balance" has always meant the balance report, which is autoplay four times.
        Mode(Flag("--balance",
                  "the bot at 100, 90, 75 and 50 %: stars, money and when vaccines and shop "
                  "prices come within reach; e.g. --headless --balance"),
             RunMode::Balance, Combines::WithHeadless);
        Mode(app_.add_option(
                     "--screenshot", options_.screenshot,
                     "one offscreen frame as a PNG, after --bot and --script; e.g. --screenshot menu.png")
                 ->type_name("F.png"),
             RunMode::Screenshot, Combines::Alone);
        Mode(Flag("--frame-times",
                  "draws a whole stage offscreen and prints its frame times as JSON; "
                  "e.g. --frame-times --size 1080x1920"),
             RunMode::FrameTimes, Combines::Alone);
        Mode(Flag("--sound-check",
                  "the bot plays the first three stages while the desktop mixer renders their sound; "
                  "prints each stage's peak and clipped samples as JSON; e.g. --sound-check --seed 5"),
             RunMode::SoundCheck, Combines::Alone);
        Mode(Flag("--demo", "the short headless demo with offscreen pictures; e.g. --demo --seed 3"),
             RunMode::Demo, Combines::Alone);
        Mode(Flag("--events",
                  "lists the analytics events kept in the data folder and not yet sent, one JSON line "
                  "each; e.g. --events --data-dir /tmp/save"),
             RunMode::Events, Combines::Alone);
    }

    void DeclareEveryMode() {
        const char* group = "Every mode";
        Belongs(app_.add_option("--data-dir", options_.dataDir,
                                "the folder of the saved game (default: $CHECKPOINT_DATA_DIR, else "
                                "$XDG_DATA_HOME/checkpoint); e.g. --data-dir /tmp/save")
                    ->type_name("DIR")
                    ->check(Takes([](const std::string& s) { return !s.empty(); }, "takes a folder")),
                kEveryMode, group);
        // A callback fills the optional, so a missing --seed stays empty and can be told from
        // "--seed 0"; Parse relies on this when it chooses the bot's seed.
        Belongs(app_.add_option_function<uint64_t>(
                        "--seed", [this](const uint64_t& seed) { options_.seed = seed; },
                        "random numbers from this seed, the same game on any machine; e.g. --seed 7")
                    ->type_name("N"),
                kEveryMode, group);
        Belongs(app_.add_option("--assets", options_.assets,
                                "the game's data files (default: $CHECKPOINT_ASSETS, else beside the "
                                "executable); e.g. --assets ./assets")
                    ->type_name("DIR"),
                kEveryMode, group);
        Belongs(app_.add_option("--trust-ca", options_.trustCa,
                                "a certificate trusted in place of the system's authorities, for the "
                                "development server; e.g. --trust-ca build/crosspromo/cert.pem")
                    ->type_name("FILE")
                    ->check(Takes(Readable, "takes a file that can be read")),
                kEveryMode, group);
        Belongs(app_.add_option("--crosspromo-server", options_.crosspromoServer,
                                "the cross-promotion server's base address in place of the one in "
                                "assets/CrossPromotion.json; e.g. --crosspromo-server https://127.0.0.1:8443")
                    ->type_name("URL"),
                kEveryMode, group);
        // Not a mode of its own but a switch on three of them, so it goes through Belongs and
        // "--headless --kit-sample" still runs as headless.
        Belongs(app_.add_flag("--kit-sample", options_.kitSample,
                              "the publisher kit's sample panel in place of the game; "
                              "e.g. --headless --kit-sample --script FILE"),
                {RunMode::Window, RunMode::Headless, RunMode::Screenshot},
                "Window, headless and screenshots");
    }

    void DeclareHeadless() {
        const char* group = "Headless and screenshots";
        Belongs(app_.add_option("--script", options_.script,
                                "a driver script, one command a line (- reads standard input); "
                                "e.g. --script tests/game/scripts/startup.txt")
                    ->type_name("FILE")
                    ->check(Takes([](const std::string& s) { return s == "-" || Readable(s); },
                                  "takes a file that can be read, or - for standard input")),
                {RunMode::Headless, RunMode::Screenshot}, group);
        // CLI11 runs the check before the callback, so Whole cannot come back empty at the
        // dereference; --safe-area, --accuracy and --stages lean on the same order. In the check,
        // -1 stands in for unreadable text, which then fails the same test as a negative number.
        Belongs(app_.add_option_function<std::string>(
                        "--frames", [this](const std::string& text) { options_.frames = *Whole(text); },
                        "frames to run: headless without a script (600), the window (until closed), "
                        "a screenshot (1 after a bot or script, else 60); e.g. --frames 120")
                    ->type_name("N")
                    ->check(Takes([](const std::string& s) { return Whole(s).value_or(-1) >= 0; },
                                  "takes a whole number of frames, 0 or more")),
                {RunMode::Window, RunMode::Headless, RunMode::Screenshot}, group);
        Belongs(app_.add_option("--bot", options_.botUntil,
                                "the demo bot plays until a screen state (MENU, RESULT...) or BOARD, SICK, "
                                "FAKE, BRIBE (a patient, a sick one, a fake card, a bribe); e.g. --bot SICK")
                    ->type_name("UNTIL"),
                {RunMode::Screenshot}, group);
    }

    void DeclareWindow() {
        const char* group = "Window and pictures";
        Belongs(app_.add_option_function<std::string>(
                        "--size", [this](const std::string& text) { options_.size = Size(text); },
                        "the window or picture in pixels (540x960); any portrait shape fills it, a "
                        "landscape one shows the game centred; e.g. --size 1080x2400")
                    ->type_name("WxH")
                    ->check(Takes(Size, "takes WxH, each side from 120 to 8192, e.g. 1080x2400")),
                {RunMode::Window, RunMode::Screenshot, RunMode::FrameTimes}, group);
        Belongs(app_.add_option_function<std::string>(
                        "--safe-area", [this](const std::string& text) { options_.safeArea = *Insets(text); },
                        "strips at the top and bottom that a notch or a gesture bar would hold, in units "
                        "of the 1080-wide canvas; no control sits under them; e.g. --safe-area 90,60")
                    ->type_name("TOP,BOTTOM")
                    ->check(Takes(Insets, "takes TOP,BOTTOM from 0 to 300 each, e.g. 90,60")),
                {RunMode::Window, RunMode::Headless, RunMode::Screenshot}, group);
        Belongs(app_.add_flag("--fullscreen", options_.fullscreen, "start full screen (F11 toggles)"),
                {RunMode::Window}, group);
        // The option is named for what it turns off, so its presence writes false and the field's
        // own default stands otherwise.
        Belongs(app_.add_flag_callback(
                    "--no-vsync", [this] { options_.vsync = false; },
                    "pace frames by the clock, not the display"),
                {RunMode::Window}, group);
        Belongs(app_.add_flag("--startup-report", options_.startupReport,
                              "print \"first-frame\" and \"menu\" as they happen, then quit at the menu "
                              "(the start-up benchmark)"),
                {RunMode::Window}, group);
    }

    void DeclareBots() {
        const char* group = "Autoplay and balance";
        // The callbacks below capture this local reference, which stays valid because it names
        // options_.autoplay itself and not a copy. Making it a value would leave them writing to
        // an object that is gone.
        AutoplayOptions& bot = options_.autoplay;
        Belongs(app_.add_option_function<std::string>(
                        "--accuracy", [&bot](const std::string& text) { bot.accuracy = *Share(text); },
                        "the share of right decisions (1); e.g. --accuracy 0.75")
                    ->type_name("P")
                    ->check(Takes(Share, "takes a share from 0 to 1, e.g. 0.75")),
                {RunMode::Autoplay}, group);
        Belongs(
            app_.add_option_function<std::string>(
                    "--stages",
                    [&bot](const std::string& text) { std::tie(bot.first, bot.last) = *Stages(text); },
                    "the stages to play (1-30); e.g. --stages 1-5")
                ->type_name("A-B")
                ->check(Takes(Stages, "takes A-B with 1 <= A <= B <= " + std::to_string(Const::TOTAL_STAGE))),
            {RunMode::Autoplay, RunMode::Balance}, group);
        // The callback treats whatever is not "accept" as a refusal, so it is the check that keeps
        // a misspelt word from meaning decline.
        Belongs(app_.add_option_function<std::string>(
                        "--bribes", [&bot](const std::string& text) { bot.acceptBribes = text == "accept"; },
                        "take bribes through the video or refuse them (accept); e.g. --bribes decline")
                    ->type_name("accept|decline")
                    ->check(Takes([](const std::string& s) { return s == "accept" || s == "decline"; },
                                  "takes accept or decline")),
                {RunMode::Autoplay, RunMode::Balance}, group);
        // Balance is left out, as its report switches the gifts on for each of its games.
        Belongs(app_.add_flag_callback(
                    "--keep-money", [&bot] { bot.donate = false; },
                    "give nothing towards the vaccines on the result screens"),
                {RunMode::Autoplay}, group);
    }

    // The modes are copied into a vector because the array behind an initializer_list may live
    // only as long as the call that built it, while Misplaced reads them after parsing.
    void Belongs(CLI::Option* option, std::initializer_list<RunMode> modes, const char* group) {
        option->group(group);
        belongs_.emplace_back(option, std::vector<RunMode>(modes));
    }

    RunOptions& options_;
    // Owns the options that modes_ and belongs_ point to, so those pointers are good only while
    // this object lives.
    CLI::App app_{"Checkpoint: you are the doctor at a health checkpoint during an outbreak.", "checkpoint"};
    std::vector<std::pair<CLI::Option*, RunMode>> modes_;
    std::set<RunMode> alone_;
    std::vector<std::pair<const CLI::Option*, std::vector<RunMode>>> belongs_;
};

// CLI11 names a refused value "--flag: reason"; the game's lines read "--flag reason".
std::string Refusal(const CLI::ParseError& error) {
    std::string text = error.what();
    // Limited to failed checks: "--size: takes WxH" becomes "--size takes WxH". The first ": " is
    // replaced, and the test for leading dashes leaves other wording as it is.
    if (dynamic_cast<const CLI::ValidationError*>(&error)) {
        if (size_t colon = text.find(": "); colon != std::string::npos && text.starts_with("--"))
            text.replace(colon, 2, " ");
    }
    return text;
}

// The missing options tell the caller not to run, and the status is what it should exit with.
CommandLine::Parsed Refuse(std::ostream& err, const std::string& why) {
    err << "checkpoint: " << why << "\n" << kUsage << "\n(checkpoint --help lists every mode and option)\n";
    return {std::nullopt, CommandLine::kBadCommandLine};
}

}  // namespace

CommandLine::Parsed CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                       std::ostream& err) {
    RunOptions options;
    Declarations declared(options);
    // In CLI11 the help and version requests are themselves ParseErrors, so their handlers must
    // come before the general one, which would report them as refusals.
    try {
        declared.app().parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << declared.app().help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        return Refuse(err, Refusal(error));
    }
    // The mode comes from the counts the parser left behind, so it can be asked for only after a
    // successful parse; Misplaced then needs that mode.
    options.mode = declared.Mode();
    if (std::string misplaced = declared.Misplaced(options.mode); !misplaced.empty())
        return Refuse(err, misplaced);
    // --seed may stand anywhere on the line, so it is copied to the bot only now; without it the
    // bot keeps its default seed and options.seed stays empty.
    if (options.mode == RunMode::Autoplay || options.mode == RunMode::Balance)
        options.autoplay.seed = options.seed.value_or(options.autoplay.seed);
    return {std::move(options), 0};
}

// `checkpoint --events` shows what a played stage left in the data folder's event store, one line of
// JSON per event, as a person checking the game's reporting would read it.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "tests/game/ChildGame.h"
#include "tests/game/ScriptRun.h"

namespace {

// The exit code starts at -1, so a run that never filled it in cannot pass for a success. A
// printed line lands in exactly one of the two lists, which lets a test insist that nothing but
// events was printed.
struct Listing {
    int exitCode = -1;
    std::vector<nlohmann::ordered_json> events;
    std::vector<std::string> otherLines;
};

// Blocks until the child has ended. Call it after the run that wrote to the folder has finished,
// so the listing sees all that run left behind.
Listing ListEvents(const TempDir& data) {
    Listing listing;
    ChildGame game(CHECKPOINT_BIN, {"--events", "--data-dir", data.path().string()});
    // Asked for before the first drain, because the parse below needs the output from its very
    // first line.
    game.KeepAllOutput();
    // Drained to the end before the wait: a child blocked on a full pipe would never exit.
    while (game.DrainOutput()) {
    }
    game.Wait(listing.exitCode);
    std::istringstream lines(game.outputTail());
    for (std::string line; std::getline(lines, line);) {
        std::optional<nlohmann::ordered_json> event = engine::ParseJson(line);
        // Parsing alone is not enough: a bare 12 or a quoted word is valid JSON too, and is
        // counted as an other line.
        if (event && event->is_object())
            listing.events.push_back(*event);
        else
            listing.otherLines.push_back(line);
    }
    return listing;
}

TEST(EventsListing, ShowsThePlayedStagesEventsOldestFirstOneLineEach) {
    TempDir data;
    SaveRecord(data,
               [](UserData& record) {
                   Seasoned(record);
                   record.latestLevel = 11;
               },
               {3, 3});
    const ScriptRun run = RunScript("stage_select.txt", data, {.assets = "flow-assets"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const Listing listing = ListEvents(data);
    ASSERT_EQ(listing.exitCode, 0);
    // The message is evaluated only when the expectation fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(listing.otherLines.empty()) << listing.otherLines.front();
    std::vector<std::vector<std::string>> analytics;
    int activations = 0;
    const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const nlohmann::ordered_json& event : listing.events) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : event.items())
            keys.push_back(key);
        // The ordered JSON type keeps the keys as printed, so this checks their order as well as
        // their names.
        ASSERT_EQ(keys, (std::vector<std::string>{"time", "sink", "name", "parameters"})) << event.dump();
        EXPECT_TRUE(std::regex_match(event["time"].get<std::string>(), time)) << event.dump();
        // Counted before the skip below, which drops whatever did not go to analytics.
        if (event["sink"] == "social" && event["name"] == "activate_app") ++activations;
        if (event["sink"] != "analytics") continue;
        // One row per parameter: an event with two parameters would give two rows, and one without
        // any would leave no trace in the comparison.
        for (const auto& [parameter, value] : event["parameters"].items())
            analytics.push_back({event["name"], parameter, value});
    }
    // What the stages reported to the analytics SDK, as the script saw it sent, and the next stage's
    // start that the script ends on.
    EXPECT_EQ(analytics, (std::vector<std::vector<std::string>>{{"StartGame", "Level", "11"},
                                                                {"StartGame", "Level", "2"},
                                                                {"FinishGame", "Level_Star", "2_0"},
                                                                {"StartGame", "Level", "3"}}));
    EXPECT_EQ(activations, 1);
}

TEST(EventsListing, AFolderWhereNothingWasPlayedListsNothing) {
    TempDir data;
    const Listing listing = ListEvents(data);
    EXPECT_EQ(listing.exitCode, 0);
    EXPECT_TRUE(listing.events.empty());
    EXPECT_FALSE(std::filesystem::exists(data.path() / "events.sqlite")) << "reading makes no store";
}

}  // namespace

/*
 * Sends reports through EngagmentAnalytics and IAPAnalytics and compares what arrives at a
 * recording sink: the event name, the keys in order and the values. The reporters are plain locals
 * that are handed no sink; they reach the one registered in the container the fixture has built.
 * Expected key lists grow from a shared song prefix, so a change to that prefix shifts every song
 * expectation at once. The last test swaps in a container without services to see what each
 * reporter logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "servicekit/analytics/EngagmentAnalytics.h"
#include "servicekit/analytics/IAPAnalytics.h"
#include "tests/game/servicekit/KitFixture.h"
#include "tests/game/servicekit/RecordingAnalytics.h"

using namespace vornex;
using engine::LogCapture;
using engine::LogLevel;
using Keys = std::vector<std::string>;

namespace {

// A function-local static, so the reference handed to the container stays valid until the program
// ends.
const ServiceModule& WithSink() {
    static const ServiceModule module{"Reporters",
                                      {ServiceRegistration::Of<RecordingAnalytics>("RecordingAnalytics")}};
    return module;
}

// The registration list is empty, so a container over this module has no sink to offer.
const ServiceModule& WithoutSink() {
    static const ServiceModule module{"Reporters", {}};
    return module;
}

// Drops the values but keeps order and duplicates, so a key sent twice or out of place makes a
// comparison fail.
Keys KeysOf(const EventParams& params) {
    Keys keys;
    for (const auto& [key, value] : params)
        keys.push_back(key);
    return keys;
}

// Must be defined before kResult, whose initializer calls Song and so reads this list.
// Namespace-scope objects in one source file are initialized in the order of their definitions.
const Keys kSong{"song_id", "song_name", "type_song", "level"};

// Appends to a copy of the prefix: Song({"unlock"}) gives five keys, with "unlock" last.
Keys Song(std::initializer_list<const char*> more) {
    Keys keys = kSong;
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// Four prefix keys and eight more make twelve. Tests below index into this order, for example 6
// for "score" and 10 for "currency".
const Keys kResult = Song(
    {"unlock", "progress", "score", "playtime", "note_midi", "playtime_midi", "currency", "type_currency"});

// The twelve result keys and three more, fifteen in total.
Keys Failed() {
    Keys keys = kResult;
    keys.insert(keys.end(), {"challenge", "obstacle", "AbleToContinue"});
    return keys;
}

// The kit's reporters over a container whose only service is a recording sink.
class Reporters : public KitFixture {
  protected:
    Reporters() {
        Container(WithSink());
        Frames(1);
        sink = Bootstrap::GetService<RecordingAnalytics>();
    }

    // Needs at least one recorded event, since back() on an empty vector is undefined. The
    // reference holds until the next report, which may move the vector's storage.
    const RecordingAnalytics::Event& Last() const { return sink->events.back(); }

    // Borrowed from the container's world. A test that calls Rebuild ends that world and must not
    // use this pointer afterwards.
    RecordingAnalytics* sink = nullptr;
};

}  // namespace

TEST_F(Reporters, EachEngagementReportHasItsNameAndItsKeysInOrder) {
    struct Case {
        // A pointer to a member function, so one loop can call each report on the same reporter.
        void (EngagmentAnalytics::*report)();
        const char* event;
        Keys keys;
    };
    const Case cases[] = {
        {&EngagmentAnalytics::LogEventSongStart, "song_start", Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventSongEnd, "song_end", Song({"unlock"})},
        {&EngagmentAnalytics::LogEventSongResult, "song_result", kResult},
        {&EngagmentAnalytics::LogEventSongFailed, "song_fail", Failed()},
        {&EngagmentAnalytics::LogEventSongRevive, "song_revive", Song({"unlock"})},
        {&EngagmentAnalytics::LogEventSongSuggestShow, "song_suggest_show", Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventSongSuggestClick, "song_suggest_click",
         Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventSongPreview, "song_preview", Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventSongPreviewClick, "song_preview_click",
         Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventSongImpression, "song_impression", Song({"unlock"})},
        {&EngagmentAnalytics::LogEventSongClick, "song_click", Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventSongAp, "song_ap", Song({"item_source", "unlock"})},
        {&EngagmentAnalytics::LogEventContinueImpression, "continue_impression",
         Song({"item_source", "unlock"})},
    };
    ASSERT_NE(sink, nullptr);
    EngagmentAnalytics reporter;
    for (const Case& c : cases) {
        (reporter.*c.report)();
        // Stops the test before Last() would read an empty vector.
        ASSERT_FALSE(sink->events.empty()) << c.event;
        EXPECT_EQ(Last().name, c.event);
        EXPECT_TRUE(Last().withParams) << c.event;
        EXPECT_EQ(KeysOf(Last().params), c.keys) << c.event;
    }
    // Thirteen cases must leave thirteen events; a report that sent two would pass the checks on
    // its last event but fail this one.
    EXPECT_EQ(sink->events.size(), std::size(cases));
}

TEST_F(Reporters, ASongFailureSendsFifteenKeysEndingWithTheChallengeObstacleAndContinue) {
    EngagmentAnalytics reporter;
    reporter.LogEventSongFailed();
    const Keys keys = KeysOf(Last().params);
    // An assertion rather than an expectation, because the next line steps back three from the end
    // and needs that many keys.
    ASSERT_EQ(keys.size(), 15u);
    EXPECT_EQ(Keys(keys.end() - 3, keys.end()), (Keys{"challenge", "obstacle", "AbleToContinue"}));
}

TEST_F(Reporters, TextsGoAsTextNumbersAsNumbersAndUnsetTextsAsNone) {
    EngagmentAnalytics reporter;
    EngagementContext& context = reporter.Context();
    // Level is a text field, so "3" must arrive as a string and not as the number 3, unlike Score
    // and Currency below.
    context.SongId = "17";
    context.Level = "3";
    context.Score = 420;
    context.Currency = -5;
    reporter.LogEventSongResult();
    const EventParams& params = Last().params;
    // Positions follow the result key list: 0 is song_id, 1 song_name, 3 level, 6 score and 10
    // currency.
    EXPECT_EQ(params[0].second, AnalyticsValue(std::string("17")));
    EXPECT_EQ(params[1].second, AnalyticsValue()) << "a song name never set";
    EXPECT_EQ(params[3].second, AnalyticsValue(std::string("3")));
    EXPECT_EQ(params[6].second, AnalyticsValue(420));
    EXPECT_EQ(params[10].second, AnalyticsValue(-5));
}

TEST_F(Reporters, ChangingTheScoreChangesOnlyTheScore) {
    EngagmentAnalytics reporter;
    reporter.Context().SongName = "Intro";
    reporter.Context().Score = 10;
    reporter.LogEventSongResult();
    // A copy, not a reference: the second report adds an event and may reallocate the storage this
    // one lives in.
    const EventParams before = Last().params;
    reporter.Context().Score = 11;
    reporter.LogEventSongResult();
    const EventParams& after = Last().params;
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i].first == "score") {
            EXPECT_EQ(before[i].second, AnalyticsValue(10));
            EXPECT_EQ(after[i].second, AnalyticsValue(11));
        } else {
            // Compares key and value together, so a changed value or a reordered key fails at its
            // own position.
            EXPECT_EQ(before[i], after[i]) << before[i].first;
        }
    }
}

// A title's own reporter may send elsewhere; every report goes through the one overridable call.
TEST_F(Reporters, ADerivedEngagementReporterSeesEveryReport) {
    // Overrides the call that the reports pass through and does not forward to the base, which is
    // why the sink must stay empty.
    struct Counting : EngagmentAnalytics {
        void LogEvent(const std::string& eventName, const EventParams&) override {
            names.push_back(eventName);
        }
        std::vector<std::string> names;
    } reporter;
    reporter.LogEventSongStart();
    reporter.LogEventContinueImpression();
    EXPECT_EQ(reporter.names, (std::vector<std::string>{"song_start", "continue_impression"}));
    EXPECT_TRUE(sink->events.empty());
}

TEST_F(Reporters, EachPurchaseReportSendsTheContextsFourKeys) {
    struct Case {
        void (IAPAnalytics::*report)();
        const char* event;
    };
    const Case cases[] = {{&IAPAnalytics::IAPClick, "iap_click"},
                          {&IAPAnalytics::IAPImpression, "iap_impression"},
                          {&IAPAnalytics::IAPPurchased, "iap_purchased"},
                          {&IAPAnalytics::IAPFailed, "iap_purchased_fail"}};
    IAPAnalytics reporter;
    reporter.Context().ItemSource = "shop";
    reporter.Context().Package = "gems_10";
    for (const Case& c : cases) {
        (reporter.*c.report)();
        EXPECT_EQ(Last().name, c.event);
        // Screen and order were never set in the context, so they are still sent, but with the
        // empty value. Comparing the whole list also fixes the order of the four keys.
        EXPECT_EQ(Last().params, (EventParams{{"item_source", std::string("shop")},
                                              {"screen", AnalyticsValue()},
                                              {"order", AnalyticsValue()},
                                              {"package", std::string("gems_10")}}))
            << c.event;
    }
    EXPECT_STREQ(IAPAnalytics::EVENT_IAP_FAILED, "iap_purchased_fail");
}

TEST_F(Reporters, WithoutASinkPurchaseReportsSaySoAndEngagementReportsKeepQuiet) {
    Rebuild();
    Container(WithoutSink());
    Frames(1);
    // Created after the container's first frame, so log lines from starting it are not in the
    // count below.
    LogCapture log;
    IAPAnalytics purchases;
    purchases.IAPPurchased();
    EXPECT_TRUE(log.Contains("Analytics Service is not available", LogLevel::Error));
    EngagmentAnalytics engagement;
    engagement.LogEventSongFailed();
    // The single line is the purchase reporter's error; the engagement report added none.
    EXPECT_EQ(log.lines().size(), 1u);
}

/*
 * Builds each report's parameters from the current context and sends them through LogEvent. The
 * lists grow by layers: Song is the base, SongWithSource and SongWithUnlock extend it, and Result
 * extends the latter, so a change to Song reaches every report. Nothing resets the context between
 * reports, so values left from an earlier song go out again unless the title overwrites them.
 */
#include "servicekit/analytics/EngagmentAnalytics.h"

#include "servicekit/analytics/IAnalytics.h"
#include "servicekit/core/Bootstrap.h"

namespace vornex {

// A text that was never set still gets its key, with an empty variant as value, so the list has
// four entries whatever the context holds.
EventParams EngagmentAnalytics::Song() const {
    return {{"song_id", TextValue(m_context.SongId)},
            {"song_name", TextValue(m_context.SongName)},
            {"type_song", TextValue(m_context.SongType)},
            {"level", TextValue(m_context.Level)}};
}

// Appends to a fresh copy, so the order is fixed: the song's four, then these two, six in all.
EventParams EngagmentAnalytics::SongWithSource() const {
    EventParams params = Song();
    params.emplace_back("item_source", TextValue(m_context.ItemSource));
    params.emplace_back("unlock", TextValue(m_context.Unlock));
    return params;
}

EventParams EngagmentAnalytics::SongWithUnlock() const {
    EventParams params = Song();
    params.emplace_back("unlock", TextValue(m_context.Unlock));
    return params;
}

// Twelve entries: five from SongWithUnlock and seven added here. Numbers are sent as they stand,
// so a score never filled in goes out as 0, not as none.
EventParams EngagmentAnalytics::Result() const {
    EventParams params = SongWithUnlock();
    params.emplace_back("progress", m_context.Progress);
    params.emplace_back("score", m_context.Score);
    params.emplace_back("playtime", m_context.PlayTime);
    params.emplace_back("note_midi", m_context.NoteMidi);
    params.emplace_back("playtime_midi", m_context.PlayTimeMidi);
    params.emplace_back("currency", m_context.Currency);
    params.emplace_back("type_currency", TextValue(m_context.CurrencyType));
    return params;
}

// Every report above the sink passes through this virtual method, so an override sees or redirects
// them all. The parameters are already built by the time the sink is looked up.
void EngagmentAnalytics::LogEvent(const std::string& eventName, const EventParams& param) {
    if (IAnalytics* analytics = Bootstrap::GetService<IAnalytics>()) analytics->LogEvent(eventName, param);
}

void EngagmentAnalytics::LogEventSongStart() {
    LogEvent(EVENT_SONG_START, SongWithSource());
}

void EngagmentAnalytics::LogEventSongEnd() {
    LogEvent(EVENT_SONG_END, SongWithUnlock());
}

void EngagmentAnalytics::LogEventSongResult() {
    LogEvent(EVENT_SONG_RESULT, Result());
}

// The twelve result entries plus three about the failure, fifteen in all. The last key is spelled
// in mixed case, unlike the others, and goes out exactly so.
void EngagmentAnalytics::LogEventSongFailed() {
    EventParams params = Result();
    params.emplace_back("challenge", TextValue(m_context.Challenge));
    params.emplace_back("obstacle", TextValue(m_context.Obstacle));
    params.emplace_back("AbleToContinue", TextValue(m_context.AbleToContinue));
    LogEvent(EVENT_SONG_FAILED, params);
}

void EngagmentAnalytics::LogEventSongRevive() {
    LogEvent(EVENT_SONG_REVIVE, SongWithUnlock());
}

void EngagmentAnalytics::LogEventSongSuggestShow() {
    LogEvent(EVENT_SONG_SUGGEST_SHOW, SongWithSource());
}

void EngagmentAnalytics::LogEventSongSuggestClick() {
    LogEvent(EVENT_SONG_SUGGEST_CLICK, SongWithSource());
}

void EngagmentAnalytics::LogEventSongPreview() {
    LogEvent(EVENT_SONG_PREVIEW, SongWithSource());
}

void EngagmentAnalytics::LogEventSongPreviewClick() {
    LogEvent(EVENT_SONG_PREVIEW_CLICK, SongWithSource());
}

// Sends five entries, without "item_source", whereas the click report below sends six.
void EngagmentAnalytics::LogEventSongImpression() {
    LogEvent(EVENT_SONG_IMPRESSION, SongWithUnlock());
}

void EngagmentAnalytics::LogEventSongClick() {
    LogEvent(EVENT_SONG_CLICK, SongWithSource());
}

void EngagmentAnalytics::LogEventSongAp() {
    LogEvent(EVENT_SONG_AP, SongWithSource());
}

void EngagmentAnalytics::LogEventContinueImpression() {
    LogEvent(EVENT_SONG_IMPRESSION_CONTINUE, SongWithSource());
}

}  // namespace vornex

#pragma once

#include <string>

#include "servicekit/analytics/EngagementContext.h"
#include "servicekit/analytics/EventParams.h"
#include "servicekit/analytics/IEngagementAnalytics.h"

namespace vornex {

// The kit's ready-made play-funnel reporter: each report is one event under a fixed name with a fixed
// list of the context's values, sent to the kit's analytics sink. A title makes its own; the container
// never does. Without a sink a report sends nothing.
class EngagmentAnalytics : public IEngagementAnalytics {
  public:
    EngagementContext& Context() override { return m_context; }

    void LogEventSongEnd() override;
    void LogEventSongStart() override;
    void LogEventSongResult() override;
    void LogEventSongFailed() override;
    void LogEventSongRevive() override;
    void LogEventSongSuggestClick() override;
    void LogEventSongSuggestShow() override;
    void LogEventSongPreview() override;
    void LogEventSongPreviewClick() override;
    void LogEventSongImpression() override;
    void LogEventSongClick() override;
    void LogEventSongAp() override;
    void LogEventContinueImpression() override;

    virtual void LogEvent(const std::string& eventName, const EventParams& param);

  protected:
    EngagementContext m_context;

  private:
    static constexpr const char* EVENT_SONG_START = "song_start";
    static constexpr const char* EVENT_SONG_END = "song_end";
    static constexpr const char* EVENT_SONG_RESULT = "song_result";
    static constexpr const char* EVENT_SONG_FAILED = "song_fail";
    static constexpr const char* EVENT_SONG_REVIVE = "song_revive";
    static constexpr const char* EVENT_SONG_SUGGEST_SHOW = "song_suggest_show";
    static constexpr const char* EVENT_SONG_SUGGEST_CLICK = "song_suggest_click";
    static constexpr const char* EVENT_SONG_PREVIEW = "song_preview";
    static constexpr const char* EVENT_SONG_PREVIEW_CLICK = "song_preview_click";
    static constexpr const char* EVENT_SONG_IMPRESSION = "song_impression";
    static constexpr const char* EVENT_SONG_CLICK = "song_click";
    static constexpr const char* EVENT_SONG_AP = "song_ap";
    static constexpr const char* EVENT_SONG_IMPRESSION_CONTINUE = "continue_impression";

    // The song's four: "song_id", "song_name", "type_song", "level".
    EventParams Song() const;
    // The song's four, then "item_source" and "unlock": most reports send just these.
    EventParams SongWithSource() const;
    // The song's four and "unlock".
    EventParams SongWithUnlock() const;
    // The result's list: the song's four, "unlock", then the play's numbers and currency.
    EventParams Result() const;
};

}  // namespace vornex

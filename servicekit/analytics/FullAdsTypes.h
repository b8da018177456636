/*
 * Holds event names as compile-time constants, with no state or code of its own; static constexpr
 * members are implicitly inline, so many sources can include them without clashing definitions.
 */
#pragma once

namespace vornex {

// The interstitial unit's analytics event names.
struct FullAdsTypes {
    // A plain C string like the rest, turned into a std::string when passed to
    // IAnalytics::LogEvent.
    static constexpr const char* EVENT_FULLADS_REQUEST = "fullads_request";
    static constexpr const char* EVENT_FULLADS_REQUEST_SUCCESS = "fullads_request_success";
    static constexpr const char* EVENT_FULLADS_REQUEST_FAILED = "fullads_request_failed";
    static constexpr const char* EVENT_FULLADS_SHOW_READY = "fullads_show_ready";
    static constexpr const char* EVENT_FULLADS_SHOW_NOTREADY = "fullads_show_notready";
    static constexpr const char* EVENT_FULLADS_SHOW = "fullads_show";
    static constexpr const char* EVENT_FULLADS_SHOW_FAILED = "fullads_show_failed";
    static constexpr const char* EVENT_FULLADS_FINISH = "fullads_finish";
    static constexpr const char* EVENT_FULLADS_CLICK = "fullads_click";
};

}  // namespace vornex

#pragma once

namespace vornex {

// The names under which the rewarded-video unit reports each step of a video.
struct VideoAdsEventTypes {
    static constexpr const char* EVENT_VIDEOADS_SHOW_READY = "videoads_show_ready";
    static constexpr const char* EVENT_VIDEOADS_SHOW_NOTREADY = "videoads_show_notready";
    static constexpr const char* EVENT_VIDEOADS_SHOW = "videoads_show";
    static constexpr const char* EVENT_VIDEOADS_SHOW_FAILED = "videoads_show_failed";
    static constexpr const char* EVENT_VIDEOADS_FINISH = "videoads_finish";
    static constexpr const char* EVENT_VIDEOADS_CLICK = "videoads_click";
    // Reported by the banner unit from fields of its own.
    static constexpr const char* EVENT_BANNERADS_SHOW = "bannerads_show";
    static constexpr const char* EVENT_BANNERADS_CLICK = "bannerads_click";
};

}  // namespace vornex

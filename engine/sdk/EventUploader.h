#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/FrameHook.h"

namespace engine {

class HttpCall;
class World;

// Sends the event store's events on to a collector, and only with the player's consent: the oldest
// batch at a time as one https POST, removed from the store only once the collector answered 2xx.
// A failed batch stays and is sent again after a back-off that doubles from kFirstRetrySeconds up to
// kMaxRetrySeconds. One request at a time, and a frame never waits for it: the answer comes through
// the HttpClient on a later frame.
//
// Delivery is at least once. Nothing leaves the store before the collector has it, so a run that ends
// (or is killed) with a batch in flight loses none of it; that batch is sent again by the next run,
// so the collector may see its events twice, each time under the same event ids, and should keep one
// of each id.
class EventUploader : public FrameHook {
  public:
    static constexpr std::size_t kBatchSize = 50;
    static constexpr double kFirstRetrySeconds = 5;
    static constexpr double kMaxRetrySeconds = 300;
    // How often an empty store is looked at again.
    static constexpr double kIdleSeconds = 10;
    static constexpr std::size_t kMaxAnswerBytes = 4096;

    struct Settings {
        std::string collector;  // an https address; empty: no upload
        bool consent = false;
    };

    explicit EventUploader(World& world);
    ~EventUploader() override;
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Uploads run only with consent and a sendable collector address; anything else turns them off
    // (with a warning for an address that is not https). A batch already in flight still completes.
    void Configure(Settings settings);
    bool enabled() const { return enabled_; }
    bool uploading() const { return call_ != nullptr; }
    // Seconds until the next try after a failure; 0 when none failed.
    double backOff() const { return failures_ == 0 ? 0 : RetryDelay(failures_); }
    static double RetryDelay(int failures);

    void OnPhase(FramePhase phase) override;

  private:
    void Advance(double seconds);
    void SendOldest();
    void Finish();

    World& world_;
    Settings settings_;
    std::shared_ptr<HttpCall> call_;
    std::vector<std::int64_t> inFlight_;
    double wait_ = 0;
    int failures_ = 0;
    bool enabled_ = false;
};

}  // namespace engine

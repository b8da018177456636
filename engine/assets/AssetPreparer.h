#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/assets/ResourceWorker.h"

namespace engine {

// Makes lazy assets on a thread of its own ahead of their first look-up, so an asset that is slow to
// make (a song composed from scratch) is ready when the main thread comes for it. The main thread
// takes each one at the moment it needs it: it then waits for the maker if the thread is still at it,
// or runs the maker itself if the thread has not begun, so what it gets and when it gets it never
// depend on how far the thread got. A maker runs on either thread and must touch nothing shared.
//
// Destroying the preparer drops the jobs not begun and joins the thread once the running one is done.
class AssetPreparer {
  public:
    using Make = std::function<std::shared_ptr<const void>()>;

    AssetPreparer() : AssetPreparer(ResourceWorker::Stress{0}) {}
    // The stress of ResourceWorker: a random wait before each job, to shake out whatever depends on
    // the thread's timing.
    explicit AssetPreparer(ResourceWorker::Stress stress);
    ~AssetPreparer();
    AssetPreparer(const AssetPreparer&) = delete;
    AssetPreparer& operator=(const AssetPreparer&) = delete;

    // Queues the maker of `key`, unless that key is already queued, in the making or made.
    void Start(const std::string& key, Make make);
    bool Holds(const std::string& key) const;
    // The asset made for `key`, which the preparer then lets go; nothing when `key` was not started.
    std::optional<std::shared_ptr<const void>> Take(const std::string& key);
    // Lets go of every key not in `keep`: their jobs not begun are dropped, one in the making finishes
    // on the thread and is thrown away.
    void KeepOnly(const std::vector<std::string>& keep);
    // Lets go of `key` alone, as KeepOnly does.
    void Drop(const std::string& key);

  private:
    struct Job {
        std::string key;
        Make make;
        enum class State { Queued, Making, Made } state = State::Queued;
        std::shared_ptr<const void> asset{};
        std::exception_ptr error{};  // what the maker threw on the thread, thrown again by Take
    };

    void Run(std::stop_token stop);
    std::shared_ptr<Job> NextJob(std::stop_token& stop);
    static void ReturnFreePages();
    void KeepOnlyIf(const std::function<bool(const std::string&)>& kept);

    ResourceWorker::Stress stress_;
    std::minstd_rand random_;  // the thread's alone
    mutable std::mutex mutex_;
    std::condition_variable_any queued_;
    std::condition_variable made_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::unordered_map<std::string, std::shared_ptr<Job>> jobs_;  // by key, until taken or let go

    std::jthread thread_;  // last, so it is stopped and joined before the queue goes
};

}  // namespace engine

#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/assets/FileJob.h"

namespace engine {

// The thread that reads and parses files for asynchronous loads, one job at a time in the order asked.
// Results wait in a queue until the main thread takes them. Destroying the worker drops the jobs not
// begun, asks the one running to stop, and joins.
class ResourceWorker {
  public:
    // A slow disk on a busy machine, made on purpose: the worker runs at the lowest priority and each job
    // waits a random 0 to maxDelayMs milliseconds before it reads. Whatever depends on a load's timing
    // shows up under it; nothing that waits for loads properly changes.
    struct Stress {
        int maxDelayMs = 0;
    };
    // From CHECKPOINT_SLOW_READS (the largest delay in milliseconds, at most a second); none when unset.
    static Stress StressFromEnvironment();

    ResourceWorker() : ResourceWorker(Stress{0}) {}
    explicit ResourceWorker(Stress stress);
    ~ResourceWorker();
    ResourceWorker(const ResourceWorker&) = delete;
    ResourceWorker& operator=(const ResourceWorker&) = delete;

    void Submit(FileJob job);
    std::vector<FileJob::Result> TakeFinished();
    // Blocks until every submitted job has finished and its result is queued.
    void WaitIdle();

  private:
    void Run(std::stop_token stop);
    void Dawdle(std::minstd_rand& random) const;

    Stress stress_;

    std::mutex jobsMutex_;
    std::condition_variable_any jobsReady_;
    std::condition_variable idle_;
    std::deque<FileJob> jobs_;
    bool busy_ = false;

    std::mutex finishedMutex_;
    std::vector<FileJob::Result> finished_;

    std::jthread thread_;  // last, so it is stopped and joined before the queues go
};

}  // namespace engine

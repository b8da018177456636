/*
 * Runs file jobs on one thread, taking them in through jobs_ and handing results out through
 * finished_, each queue under its own mutex. Submit wakes the thread, Run reads the oldest job
 * with no lock held, and TakeFinished empties the results without waiting for a read. busy_ covers
 * the time between a job leaving jobs_ and its result being queued, so WaitIdle needs both an
 * empty queue and a clear flag.
 */
#include "engine/assets/ResourceWorker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace engine {

ResourceWorker::Stress ResourceWorker::StressFromEnvironment() {
    const char* value = std::getenv("CHECKPOINT_SLOW_READS");
    if (!value || !*value) return {};
    char* end = nullptr;
    long ms = std::strtol(value, &end, 10);
    // Text after the number, as in "50ms", or a value of zero or less means no delay; 5000 is cut
    // to 1000.
    if (*end != '\0' || ms <= 0) return {};
    return {int(std::min(ms, 1000L))};
}

ResourceWorker::ResourceWorker(Stress stress)
    : stress_(stress), thread_([this](std::stop_token stop) { Run(stop); }) {}

ResourceWorker::~ResourceWorker() {
    thread_.request_stop();
    thread_.join();
}

void ResourceWorker::Submit(FileJob job) {
    {
        std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
    }
    jobsReady_.notify_one();
}

std::vector<FileJob::Result> ResourceWorker::TakeFinished() {
    std::vector<FileJob::Result> out;
    std::lock_guard lock(finishedMutex_);
    out.swap(finished_);
    return out;
}

void ResourceWorker::WaitIdle() {
    std::unique_lock lock(jobsMutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ResourceWorker::Dawdle(std::minstd_rand& random) const {
    std::uniform_int_distribution<int> delay(0, stress_.maxDelayMs);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
}

void ResourceWorker::Run(std::stop_token stop) {
    std::minstd_rand random(unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Linux gives each thread its own nice value; the main thread keeps its own.
    if (stress_.maxDelayMs > 0) setpriority(PRIO_PROCESS, gettid(), 19);
    for (;;) {
        FileJob job;
        {
            std::unique_lock lock(jobsMutex_);
            // After a stop this still returns whether jobs are left, so a queued job may be taken
            // and given the stop token; the check after job.Run then ends the thread.
            if (!jobsReady_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
        if (stress_.maxDelayMs > 0) Dawdle(random);
        FileJob::Result result = job.Run(stop);
        if (stop.stop_requested()) return;
        {
            std::lock_guard lock(finishedMutex_);
            finished_.push_back(std::move(result));
        }
        {
            // Only once the result is queued, so WaitIdle's caller finds it there.
            std::lock_guard lock(jobsMutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace engine

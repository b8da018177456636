#include "engine/assets/ResourceWorker.h"

namespace engine {

ResourceWorker::ResourceWorker() : thread_([this](std::stop_token stop) { Run(stop); }) {}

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

void ResourceWorker::Run(std::stop_token stop) {
    for (;;) {
        FileJob job;
        {
            std::unique_lock lock(jobsMutex_);
            if (!jobsReady_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
        }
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

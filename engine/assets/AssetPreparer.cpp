/*
 * Runs asset makers on a background thread and hands the results over by key. Start puts a job in
 * both the map, where Take finds it, and the queue, where the thread does. A job leaves the queue
 * when the thread claims it, and the map when it is taken or let go. Jobs are shared pointers, so
 * one side can finish with a job the other has dropped. The mutex guards the map, the queue and
 * the job states, but makers run outside it.
 */
#include "engine/assets/AssetPreparer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace engine {

AssetPreparer::AssetPreparer(ResourceWorker::Stress stress)
    : stress_(stress),
      random_(unsigned(std::chrono::steady_clock::now().time_since_epoch().count())),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

AssetPreparer::~AssetPreparer() {
    thread_.request_stop();
    thread_.join();
}

void AssetPreparer::Start(const std::string& key, Make make) {
    {
        std::lock_guard lock(mutex_);
        if (jobs_.contains(key)) return;
        auto job = std::make_shared<Job>(Job{key, std::move(make)});
        jobs_.emplace(key, job);
        queue_.push_back(std::move(job));
    }
    queued_.notify_one();
}

bool AssetPreparer::Holds(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return jobs_.contains(key);
}

std::optional<std::shared_ptr<const void>> AssetPreparer::Take(const std::string& key) {
    std::unique_lock lock(mutex_);
    auto found = jobs_.find(key);
    if (found == jobs_.end()) return std::nullopt;
    std::shared_ptr<Job> job = std::move(found->second);
    jobs_.erase(found);
    if (job->state == Job::State::Queued) {
        // Removed under the lock so the thread cannot claim it too; the lock is then released so
        // that a slow maker does not block other users of the mutex.
        std::erase(queue_, job);
        lock.unlock();
        return job->make();
    }
    made_.wait(lock, [&job] { return job->state == Job::State::Made; });
    if (job->error) std::rethrow_exception(job->error);
    return std::move(job->asset);
}

void AssetPreparer::Drop(const std::string& key) {
    KeepOnlyIf([&key](const std::string& held) { return held != key; });
}

void AssetPreparer::KeepOnly(const std::vector<std::string>& keep) {
    KeepOnlyIf(
        [&keep](const std::string& held) { return std::find(keep.begin(), keep.end(), held) != keep.end(); });
}

void AssetPreparer::KeepOnlyIf(const std::function<bool(const std::string&)>& kept) {
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [&kept](const auto& entry) { return !kept(entry.first); });
    // The queue goes second because it is filtered by what is left in the map. A job in the making
    // has already left the queue and lives on through the pointer Run holds.
    std::erase_if(queue_, [this](const std::shared_ptr<Job>& job) { return !jobs_.contains(job->key); });
}

std::shared_ptr<AssetPreparer::Job> AssetPreparer::NextJob(std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!queued_.wait(lock, stop, [this] { return !queue_.empty(); })) return nullptr;
        if (stress_.maxDelayMs > 0) {
            // Before the job is claimed, so the main thread may come for it meanwhile and make it itself.
            lock.unlock();
            std::uniform_int_distribution<int> delay(0, stress_.maxDelayMs);
            std::this_thread::sleep_for(std::chrono::milliseconds(delay(random_)));
            lock.lock();
            // Take or KeepOnlyIf may have emptied the queue during the sleep, and calling front on
            // an empty deque is undefined.
            if (queue_.empty()) continue;
        }
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        job->state = Job::State::Making;
        return job;
    }
}

void AssetPreparer::Run(std::stop_token stop) {
    // On Linux this call with a thread id affects that thread alone, and 19 is the lowest
    // priority.
    if (stress_.maxDelayMs > 0) setpriority(PRIO_PROCESS, gettid(), 19);
    while (std::shared_ptr<Job> job = NextJob(stop)) {
        std::shared_ptr<const void> asset;
        std::exception_ptr error;
        try {
            asset = job->make();
        } catch (...) {
            // An exception leaving the thread function would end the program, so it is stored for
            // Take.
            error = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            job->asset = std::move(asset);
            job->error = error;
            job->state = Job::State::Made;
        }
        made_.notify_all();
        // Lets go of the job before the trim, so an asset nobody else holds is freed in time for
        // its pages to be returned.
        job.reset();
        ReturnFreePages();
    }
}

void AssetPreparer::ReturnFreePages() {
    // What the preparer makes is large and short-lived (a song replaces the one before it), and glibc
    // keeps freed blocks of that size resident in this thread's arena and in the main one: give their
    // pages back, off the main thread.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine

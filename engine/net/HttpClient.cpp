/*
 * Moves requests from the main loop to one worker thread and their responses back. Send records
 * the call in pending_ and queues a job under the same id; Run performs jobs in order and puts
 * results in finished_; Deliver matches them by id in the Input phase and completes the calls. The
 * mutex guards the queues, busy_ and transport_, while pending_ and nextId_ are used without it
 * and belong to the main thread.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/net/HttpTransport.h"
#include "engine/net/NoNetwork.h"

namespace engine {

namespace {

constexpr std::string_view kScheme = "https://";

}  // namespace

HttpClient::HttpClient()
    : transport_(std::make_shared<NoNetwork>()), thread_([this](std::stop_token stop) { Run(stop); }) {}

// Jobs still queued are dropped: Run checks for the stop before it takes another one.
HttpClient::~HttpClient() {
    thread_.request_stop();
    wake_.notify_all();
}

void HttpClient::SetTransport(std::shared_ptr<HttpTransport> transport) {
    const std::lock_guard lock(mutex_);
    transport_ = transport ? std::move(transport) : std::make_shared<NoNetwork>();
}

bool HttpClient::IsSendableUrl(std::string_view url) {
    // A URL must be longer than the 8 characters of the scheme, which also makes reading hostStart
    // below valid.
    if (url.size() <= kScheme.size() || url.size() > kMaxUrlLength) return false;
    if (url.substr(0, kScheme.size()) != kScheme) return false;
    const bool printable = std::all_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
    const char hostStart = url[kScheme.size()];
    return printable && hostStart != '/' && hostStart != '?' && hostStart != '#' && hostStart != '@';
}

std::shared_ptr<HttpCall> HttpClient::Send(HttpRequest request) {
    auto call = std::make_shared<HttpCall>(request.url);
    const uint64_t id = nextId_++;
    pending_.push_back({id, call});
    const std::lock_guard lock(mutex_);
    if (IsSendableUrl(request.url)) {
        jobs_.push_back({id, std::move(request)});
        wake_.notify_one();
    } else {
        // Refused at once, but answered on a frame like any other, so callers have one path.
        finished_.push_back({id, HttpResponse::Failed("refused: not a plain https address")});
    }
    return call;
}

void HttpClient::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void HttpClient::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) Deliver();
}

void HttpClient::Deliver() {
    // The results are swapped out so that callbacks run without the mutex; one that calls Send
    // would otherwise lock it twice.
    std::vector<Finished> finished;
    {
        const std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    for (Finished& done : finished) {
        const auto it =
            std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == done.id; });
        if (it == pending_.end()) continue;
        const std::shared_ptr<HttpCall> call = it->call;
        // Erased before Complete, because a callback may send again and grow pending_, which can
        // invalidate the iterator.
        pending_.erase(it);
        call->Complete(std::move(done.response));
    }
}

void HttpClient::Run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, stop, [this] { return !jobs_.empty(); });
        if (stop.stop_requested()) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // This copy keeps the transport alive through Perform, which runs unlocked, even if
        // SetTransport replaces it meanwhile.
        const std::shared_ptr<HttpTransport> transport = transport_;
        lock.unlock();
        HttpResponse response = transport->Perform(job.request, stop);
        lock.lock();
        // Storing the result and clearing busy_ under one lock means WaitIdle cannot wake before
        // the response is there.
        finished_.push_back({job.id, std::move(response)});
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace engine

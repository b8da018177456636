/*
 * Runs playback as one chain of routines: Play resets the counters and starts _Play, which waits
 * for the download, opens a stream and hands it to ShowFrames, which polls it once per engine
 * frame. The outcome is shared through state_: Show moves it to Playing, and the ends of the
 * routines move it to Finished or Failed. The whole run hangs on the component's routines, so
 * StopAllRoutines is what cancels it.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Waits.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoService.h"

namespace engine {

HttpRequest VideoPlayer::FileRequest(const std::string& address) {
    HttpRequest request = HttpRequest::Get(address);
    request.limits.maxResponseBytes = kMaxFileBytes;
    request.limits.totalTimeout = std::chrono::seconds(20);
    return request;
}

const char* VideoPlayer::StateName(State state) {
    switch (state) {
        case State::Stopped:
            return "stopped";
        case State::Loading:
            return "loading";
        case State::Playing:
            return "playing";
        case State::Finished:
            return "finished";
        case State::Failed:
            return "failed";
    }
    return "stopped";
}

void VideoPlayer::Play() {
    // A second Play replaces the run in progress; two routines would otherwise both write state_
    // and time_.
    StopAllRoutines();
    state_ = State::Loading;
    framesShown_ = 0;
    time_ = 0;
    if (target) target->object().SetActive(false);
    StartRoutine(_Play(url));
}

void VideoPlayer::Stop() {
    StopAllRoutines();
    state_ = State::Stopped;
}

void VideoPlayer::OnDisable() {
    // A result already reached survives disabling, so Finished and Failed can still be read.
    if (state_ == State::Loading || state_ == State::Playing) Stop();
}

Routine VideoPlayer::_Play(std::string address) {
    // 1. Fetch the whole file; the request's limits bound the wait and the size.
    if (!HttpClient::IsSendableUrl(address)) {
        Fail("the address is not plain https");
        co_return;
    }
    const auto call = world().Get<HttpClient>().Send(FileRequest(address));
    co_await HttpCall::WaitUntilDone(call);
    if (!call->response().ok) {
        Fail("could not fetch " + address + ": " + call->response().error);
        co_return;
    }
    // 2. Decode it off the main loop, a few frames ahead.
    auto file = std::make_shared<const std::string>(call->response().body);
    // The stream lives in this routine's frame, so the reference ShowFrames holds stays valid
    // until it returns.
    const std::unique_ptr<VideoStream> stream =
        world().Get<VideoService>().decoder().Open(std::move(file), limits);
    // 3. Show each frame when its time comes, until the last.
    co_await ShowFrames(*stream);
}

Routine VideoPlayer::ShowFrames(VideoStream& stream) {
    while (true) {
        // The frame is taken before the state is read, because a stream can report Ended right
        // after the call that hands out its last picture.
        if (std::optional<VideoFrame> frame = stream.FrameAt(time_)) Show(*frame);
        if (stream.state() == VideoStream::State::Failed) {
            Fail("could not decode " + url);
            co_return;
        }
        if (stream.state() == VideoStream::State::Ended) {
            // A stream that ends without a single picture counts as a failure.
            state_ = framesShown_ > 0 ? State::Finished : State::Failed;
            co_return;
        }
        co_await NextFrame();
        // Unscaled time keeps the video at its own speed when game time is slowed; loading adds
        // nothing to time_.
        time_ += world().time().unscaledDeltaTime;
    }
}

void VideoPlayer::Show(const VideoFrame& frame) {
    if (!texture_) {
        texture_ = Texture::FromPixels(frame.width, frame.height, frame.rgba);
        texture_->repeat = false;
    } else {
        texture_->SetPixels(frame.width, frame.height, frame.rgba);
    }
    if (target) {
        Sprite sprite;
        sprite.name = "video";
        sprite.size = {static_cast<float>(frame.width), static_cast<float>(frame.height)};
        sprite.payload = texture_;
        target->SetSprite(sprite);
        target->object().SetActive(true);
    }
    state_ = State::Playing;
    ++framesShown_;
}

void VideoPlayer::Fail(const std::string& why) {
    state_ = State::Failed;
    if (target) target->object().SetActive(false);
    Log::Warning("Trailer not played: " + why);
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class Image;
class VideoStream;

// Plays a video from an https address into an image: fetches the file through the HttpClient (bounded
// in size and time), decodes it through the VideoService's decoder and shows each frame when its time
// comes on the real clock. Anything that goes wrong ends in Failed with a log line; the image is then
// hidden, so what lies beneath (a title card) shows instead of a frozen or empty picture.
class VideoPlayer : public Component {
  public:
    enum class State { Stopped, Loading, Playing, Finished, Failed };

    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    std::string url;
    Ref<Image> target;
    VideoDecoder::Limits limits;

    void Play();
    void Stop();

    State state() const { return state_; }
    static const char* StateName(State state);
    // Frames shown since Play.
    int framesShown() const { return framesShown_; }
    double time() const { return time_; }

    static HttpRequest FileRequest(const std::string& url);

  protected:
    void OnDisable() override;

  private:
    Routine _Play(std::string address);
    Routine ShowFrames(VideoStream& stream);
    void Show(const VideoFrame& frame);
    void Fail(const std::string& why);

    std::shared_ptr<Texture> texture_;
    State state_ = State::Stopped;
    int framesShown_ = 0;
    double time_ = 0;
};

}  // namespace engine

#include "engine/video/VideoService.h"

#include "engine/video/NoVideoDecoder.h"

namespace engine {

VideoService::VideoService() : decoder_(std::make_shared<NoVideoDecoder>()) {}

void VideoService::SetDecoder(std::shared_ptr<VideoDecoder> decoder) {
    decoder_ = decoder ? std::move(decoder) : std::make_shared<NoVideoDecoder>();
}

}  // namespace engine

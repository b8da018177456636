/*
 * Keeps decoder_ non-null from construction on by falling back to LocalVideoDecoder, which lets
 * decoder() dereference it unchecked.
 */
#include "engine/video/VideoService.h"

#include "engine/video/LocalVideoDecoder.h"

namespace engine {

VideoService::VideoService() : decoder_(std::make_shared<LocalVideoDecoder>()) {}

void VideoService::SetDecoder(std::shared_ptr<VideoDecoder> decoder) {
    decoder_ = decoder ? std::move(decoder) : std::make_shared<LocalVideoDecoder>();
}

}  // namespace engine

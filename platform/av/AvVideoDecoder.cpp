#include "platform/av/AvVideoDecoder.h"

#include "platform/av/AvVideoStream.h"

namespace engine {

std::unique_ptr<VideoStream> AvVideoDecoder::Open(std::shared_ptr<const std::string> file, Limits limits) {
    return std::make_unique<AvVideoStream>(std::move(file), limits);
}

}  // namespace engine

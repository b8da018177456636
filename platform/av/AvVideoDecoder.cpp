/*
 * Hands out a stream for each video and shares one set of libav libraries among them.
 */
#include "platform/av/AvVideoDecoder.h"

#include "engine/platform/Log.h"
#include "platform/av/AvLibrary.h"
#include "platform/av/AvVideoStream.h"

namespace engine {

AvVideoDecoder::AvVideoDecoder() = default;
AvVideoDecoder::~AvVideoDecoder() = default;

std::unique_ptr<VideoStream> AvVideoDecoder::Open(std::shared_ptr<const std::string> file, Limits limits) {
    if (!opened_) {
        // Set before the attempt, so a failed load is neither retried nor logged again.
        opened_ = true;
        std::string error;
        library_ = AvLibrary::Open(error);
        if (!library_) Log::Warning("Videos cannot play: " + error);
    }
    // library_ may be null; the stream then reports Failed.
    return std::make_unique<AvVideoStream>(library_, std::move(file), limits);
}

}  // namespace engine

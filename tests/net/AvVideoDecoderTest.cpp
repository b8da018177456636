#include "platform/av/AvVideoDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

std::shared_ptr<const std::string> Trailer() {
    std::ifstream in(std::string(CHECKPOINT_TEST_DATA) + "/trailer.mp4", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::make_shared<const std::string>(bytes.str());
}

// The frames the stream hands out to a playback far ahead of it (the newest due each time, so some may be
// skipped), until it says it is over. The decoder is a thread of its own: this yields, never sleeps.
std::vector<VideoFrame> Drain(VideoStream& stream) {
    std::vector<VideoFrame> frames;
    while (stream.state() == VideoStream::State::Decoding) {
        if (std::optional<VideoFrame> frame = stream.FrameAt(1e9)) frames.push_back(std::move(*frame));
        std::this_thread::yield();
    }
    return frames;
}

TEST(AvVideoDecoderTest, DecodesTheTrailerIntoFramesWithinTheLimits) {
    AvVideoDecoder decoder;
    const auto stream = decoder.Open(Trailer(), {.maxWidth = 90, .maxHeight = 640, .maxSeconds = 30});
    const std::vector<VideoFrame> frames = Drain(*stream);
    EXPECT_EQ(stream->state(), VideoStream::State::Ended);
    ASSERT_GE(frames.size(), 3u);
    // The trailer is two seconds at ten frames a second.
    EXPECT_NEAR(frames.back().time, 1.9, 0.01);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].width, 90);
        EXPECT_EQ(frames[i].height, 160);
        EXPECT_EQ(frames[i].rgba.size(), 90u * 160u * 4u);
        if (i > 0) {
            EXPECT_GT(frames[i].time, frames[i - 1].time);
        }
    }
}

TEST(AvVideoDecoderTest, StopsAtTheLongestDurationAllowed) {
    AvVideoDecoder decoder;
    const auto stream = decoder.Open(Trailer(), {.maxWidth = 360, .maxHeight = 640, .maxSeconds = 0.5});
    const std::vector<VideoFrame> frames = Drain(*stream);
    ASSERT_FALSE(frames.empty());
    EXPECT_LE(frames.back().time, 0.5);
}

TEST(AvVideoDecoderTest, SomethingThatIsNotAVideoFails) {
    AvVideoDecoder decoder;
    const std::string notVideos[] = {"", "<html>not a video</html>", Trailer()->substr(0, 600),
                                     "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" +
                                         std::string(CHECKPOINT_TEST_DATA) +
                                         "/trailer.mp4\n#EXT-X-ENDLIST\n"};
    for (const std::string& bytes : notVideos) {
        const auto stream = decoder.Open(std::make_shared<const std::string>(bytes), {});
        const std::vector<VideoFrame> frames = Drain(*stream);
        EXPECT_TRUE(frames.empty());
        EXPECT_EQ(stream->state(), VideoStream::State::Failed);
    }
}

}  // namespace
}  // namespace engine

/*
 * Plays a video through the real HttpClient and World, with a fake transport in place of the
 * network. Play starts a request, the transport answers with a small body or a failure, and the
 * world's steps then move the player through its states. The tests follow that path by state,
 * picture visibility, frame count and number of requests. Time passes only through Frames, so
 * playback does not depend on the speed of the machine.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <atomic>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/video/LocalVideoDecoder.h"

namespace engine {
namespace {

// Serves a small file for every address, or fails them all.
class FileServer : public HttpTransport {
  public:
    // Atomic because the client may call Perform on another thread while the test changes `up` or
    // reads `asked`.
    std::atomic<bool> up{true};
    std::atomic<int> asked{0};

    HttpResponse Perform(const HttpRequest& request, std::stop_token) override {
        // Counted before the failure check, so refused requests count too and 0 really means that
        // nothing was sent.
        ++asked;
        // The player has to hand its own size limit to the client with each request.
        EXPECT_EQ(request.limits.maxResponseBytes, VideoPlayer::kMaxFileBytes);
        if (!up) return HttpResponse::Failed("could not connect");
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = "a video file";
        return response;
    }
};

class VideoPlayerTest : public ::testing::Test {
  protected:
    VideoPlayerTest() {
        // Set before any test calls Play, so no request can go to another transport. The fixture
        // keeps its own pointer to switch the server off and count requests.
        world.Get<HttpClient>().SetTransport(server);
        Object& root = world.CreateObject("Trailer");
        player = &root.AddComponent<VideoPlayer>();
        Object& picture = world.CreateObject("Picture", &root);
        image = &picture.AddComponent<Image>();
        player->target = image;
        player->url = "https://cdn.example/a.mp4";
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Waits for the request in real time before stepping, so the answer is there for the
            // next step and a slow thread cannot change the number of frames a test needs.
            world.Get<HttpClient>().WaitIdle();
            world.Step(1.0 / 60);
        }
    }

    World world;
    std::shared_ptr<FileServer> server = std::make_shared<FileServer>();
    VideoPlayer* player = nullptr;
    Image* image = nullptr;
    LogCapture log;
};

TEST_F(VideoPlayerTest, PlaysTheFileOnTheClockToTheEnd) {
    player->Play();
    EXPECT_EQ(player->state(), VideoPlayer::State::Loading);
    EXPECT_FALSE(image->object().activeSelf());
    Frames(3);
    EXPECT_EQ(player->state(), VideoPlayer::State::Playing);
    EXPECT_TRUE(image->object().activeSelf());
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->size, glm::vec2(LocalVideoDecoder::kWidth, LocalVideoDecoder::kHeight));
    // Steps through the full length at 60 per second; the 10 extra steps leave room for the start
    // and the finish.
    Frames(int(LocalVideoDecoder::kSeconds * 60) + 10);
    EXPECT_EQ(player->state(), VideoPlayer::State::Finished);
    // The world's step rate must not matter: each decoded frame counts once, giving seconds ×
    // frames per second.
    EXPECT_EQ(player->framesShown(), int(LocalVideoDecoder::kSeconds * LocalVideoDecoder::kFramesPerSecond));
    EXPECT_EQ(server->asked, 1);
}

TEST_F(VideoPlayerTest, AFileThatDoesNotArriveFailsWithTheReasonAndShowsNoPicture) {
    server->up = false;
    player->Play();
    Frames(3);
    EXPECT_EQ(player->state(), VideoPlayer::State::Failed);
    EXPECT_FALSE(image->object().activeSelf());
    EXPECT_TRUE(
        log.Contains("Trailer not played: could not fetch https://cdn.example/a.mp4: could not connect",
                     LogLevel::Warning));
}

TEST_F(VideoPlayerTest, AnAddressThatIsNotHttpsIsNeverFetched) {
    player->url = "http://cdn.example/a.mp4";
    player->Play();
    Frames(2);
    EXPECT_EQ(player->state(), VideoPlayer::State::Failed);
    // The state alone would not tell a refusal from a failed download; the count shows that the
    // transport was never reached.
    EXPECT_EQ(server->asked, 0);
}

TEST_F(VideoPlayerTest, StoppingMidwayStopsTheFrames) {
    player->Play();
    Frames(10);
    player->Stop();
    // Read after Stop, then compared after another second of steps, in which a running player
    // would have shown more frames.
    const int shown = player->framesShown();
    Frames(60);
    EXPECT_EQ(player->state(), VideoPlayer::State::Stopped);
    EXPECT_EQ(player->framesShown(), shown);
}

}  // namespace
}  // namespace engine

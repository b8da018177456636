// The real game drawn by the real renderer: the executable's offscreen screenshots of the menu and of
// a stage, read back and looked at pixel by pixel.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include "tests/game/GameFixture.h"

namespace {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
    // Colours quantised to 4 bits a channel, so a smooth gradient does not count as detail.
    size_t DistinctColours() const {
        std::set<int> colours;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            colours.insert((rgb[i] >> 4) << 8 | (rgb[i + 1] >> 4) << 4 | (rgb[i + 2] >> 4));
        return colours.size();
    }
    // The share of rows (top to bottom) whose pixels are not all one colour.
    double RowsWithDetail() const {
        int detailed = 0;
        for (int y = 0; y < height; ++y) {
            const unsigned char* first = At(0, y);
            for (int x = 1; x < width; ++x) {
                const unsigned char* p = At(x, y);
                if (std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) + std::abs(p[2] - first[2]) > 24) {
                    ++detailed;
                    break;
                }
            }
        }
        return double(detailed) / double(height);
    }
};

class RenderedFrames : public ::testing::Test {
  protected:
    // Runs `checkpoint --screenshot` with a fresh data folder; the frame, or nothing with the reason.
    bool Shoot(const std::string& name, const std::string& arguments, Frame& frame, std::string& output) {
        std::string png = (dir.path() / (name + ".png")).string();
        std::string command = std::string("'") + CHECKPOINT_BIN + "' --screenshot '" + png +
                              "' --seed 3 --data-dir '" + (dir.path() / name).string() + "' " + arguments +
                              " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return false;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        int status = pclose(pipe);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
        int channels = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &frame.width, &frame.height, &channels, 3);
        if (!pixels) return false;
        frame.rgb.assign(pixels, pixels + size_t(frame.width) * size_t(frame.height) * 3);
        stbi_image_free(pixels);
        return true;
    }
    std::string Script(const std::string& name, const std::string& text) {
        std::string path = (dir.path() / (name + ".txt")).string();
        std::ofstream(path) << text;
        return path;
    }
    TempDir dir;
};

}  // namespace

TEST_F(RenderedFrames, TheMenuAndAStageAreDrawnAndLookNothingAlike) {
    Frame menu, stage;
    std::string out;
    if (!Shoot("menu", "--script '" + Script("menu", "wait 12\nexpect /screens/state \"MENU\"\n") + "'", menu,
               out)) {
        if (out.find("no offscreen picture") != std::string::npos) GTEST_SKIP() << out;
        FAIL() << out;
    }
    ASSERT_TRUE(Shoot("stage", "--bot BOARD", stage, out)) << out;

    for (const Frame* frame : {&menu, &stage}) {
        EXPECT_EQ(frame->width, 540);
        EXPECT_EQ(frame->height, 960);
        // Not one colour, not a couple of flat bands: a scene, widgets and text.
        EXPECT_GT(frame->DistinctColours(), 50u);
        EXPECT_GT(frame->RowsWithDetail(), 0.6);
    }
    ASSERT_EQ(menu.rgb.size(), stage.rgb.size());
    size_t differing = 0;
    for (size_t i = 0; i + 2 < menu.rgb.size(); i += 3) {
        int d = std::abs(menu.rgb[i] - stage.rgb[i]) + std::abs(menu.rgb[i + 1] - stage.rgb[i + 1]) +
                std::abs(menu.rgb[i + 2] - stage.rgb[i + 2]);
        differing += d > 30;
    }
    EXPECT_GT(double(differing) / double(menu.width * menu.height), 0.4) << "the stage looks like the menu";
}

TEST_F(RenderedFrames, TheStageIsTheLitSceneWithTheCardRaised) {
    Frame stage;
    std::string out;
    if (!Shoot("stage", "--bot BOARD", stage, out)) {
        if (out.find("no offscreen picture") != std::string::npos) GTEST_SKIP() << out;
        FAIL() << out;
    }
    // Between the top bar and the card the camera's view of the road: lit, so far from black.
    double light = 0;
    int samples = 0;
    for (int y = int(stage.height * 0.3); y < int(stage.height * 0.55); y += 4)
        for (int x = 0; x < stage.width; x += 4, ++samples) {
            const unsigned char* p = stage.At(x, y);
            light += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        }
    EXPECT_GT(light / samples, 90.0);
    // The card is up: its paper fills most of some row low on the screen.
    int widest = 0;
    for (int y = int(stage.height * 0.62); y < int(stage.height * 0.9); ++y) {
        int paper = 0;
        for (int x = 0; x < stage.width; ++x) {
            const unsigned char* p = stage.At(x, y);
            paper += p[0] > 225 && p[1] > 225 && p[2] > 215;
        }
        widest = std::max(widest, paper);
    }
    EXPECT_GT(widest, stage.width * 2 / 3) << "no card raised";
}

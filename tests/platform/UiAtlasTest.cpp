#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/platform/OffscreenApp.h"

using namespace engine;

namespace {

// The UI pass drawn by renderers of its own under the offscreen driver, with and without the atlas,
// on a 540×960 window: a canvas unit is half a pixel.
class UiAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        app_ = OpenOffscreenApp(error);
        if (!app_) GTEST_SKIP() << "the offscreen video driver is not available here: " << error;
        resources_ = std::make_unique<GlResources>();
        canvasObject_ = &world_.CreateObject("Canvas");
        canvasObject_->AddComponent<RectTransform>();
        canvasObject_->AddComponent<Canvas>();
        // Opaque black under everything, so each renderer's picture hides whatever was drawn before.
        Object& backdrop = world_.CreateObject("Backdrop", canvasObject_);
        backdrop.AddComponent<RectTransform>().Place({0, 0}, {540, 960}, {1080, 1920});
        backdrop.AddComponent<Image>().SetColor(Color::Black());
    }
    void TearDown() override {
        renderers_.clear();
        resources_.reset();
        if (app_) app_->Detach();
    }

    UiRenderer& Renderer(bool atlas) {
        auto& renderer = renderers_.emplace_back(std::make_unique<UiRenderer>(*resources_));
        renderer->SetAtlasEnabled(atlas);
        return *renderer;
    }
    Image& Picture(const std::string& name, glm::vec2 centre, glm::vec2 size,
                   const std::shared_ptr<Texture>& texture) {
        Object& o = world_.CreateObject(name, canvasObject_);
        o.AddComponent<RectTransform>().Place({0, 0}, centre, size);
        Image& image = o.AddComponent<Image>();
        image.SetSprite(Sprite{name, {float(texture->width()), float(texture->height())}, texture, {}, 1});
        return image;
    }
    // The world stepped once (so its layout is current), then drawn again by `renderer` alone.
    std::vector<uint8_t> Draw(UiRenderer& renderer) {
        app_->Attach(world_);
        app_->Frame(world_, 1.0 / 60.0);
        renderer.Render(world_, app_->viewport());
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(app_->ReadPixels(rgba, width, height));
        width_ = width;
        return rgba;
    }
    glm::ivec3 At(const std::vector<uint8_t>& rgba, glm::vec2 canvas) const {
        const uint8_t* p = &rgba[(size_t(canvas.y * 0.5f) * size_t(width_) + size_t(canvas.x * 0.5f)) * 4];
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<SdlApp> app_;
    World world_;
    Object* canvasObject_ = nullptr;
    std::unique_ptr<GlResources> resources_;
    std::vector<std::unique_ptr<UiRenderer>> renderers_;
    int width_ = 0;
};

// A picture whose every edge differs from its neighbours', with a see-through rim, so a sample that
// strayed into the next picture's texels would show.
std::vector<uint8_t> Pattern(int size, int seed) {
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* t = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
            t[0] = uint8_t((x * 255) / (size - 1));
            t[1] = uint8_t((y * 255) / (size - 1));
            t[2] = uint8_t((seed * 53) % 256);
            t[3] = (x + y + seed) % 7 == 0 ? 0 : 255;
        }
    return rgba;
}

std::shared_ptr<Texture> Solid(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(size_t(size) * size_t(size) * 4, 255);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
    }
    auto texture = Texture::FromPixels(size, size, rgba);
    texture->repeat = false;
    return texture;
}

}  // namespace

TEST_F(UiAtlasTest, ManyPicturesDrawInOneBatchAndLookTheSame) {
    // Forty pictures, magnified and shrunk (so mipmaps are read), half of them painted when first
    // drawn, some cut to a pie: more than the first page holds, so it grows while they are placed.
    constexpr int kPictures = 40;
    for (int i = 0; i < kPictures; ++i) {
        const int size = i % 3 == 0 ? 128 : 64;
        std::shared_ptr<Texture> texture =
            i % 2 ? Texture::Deferred(size, size, [size, i] { return Pattern(size, i); })
                  : Texture::FromPixels(size, size, Pattern(size, i));
        texture->repeat = false;
        // From a quarter of their texels (the smallest mipmap the pages keep) to over twice.
        const float side = 64.0f + float(i % 5) * 60.0f;
        const glm::vec2 centre{130.0f + float(i % 5) * 205.0f, 120.0f + float(i / 5) * 230.0f};
        Image& image = Picture("Picture" + std::to_string(i), centre, {side, side}, texture);
        if (i % 4 == 1) {
            image.SetType(Image::Type::Filled);
            image.SetFillMethod(Image::FillMethod::Radial360);
            image.SetFillAmount(0.7f);
        }
    }
    UiRenderer& own = Renderer(false);
    UiRenderer& atlas = Renderer(true);
    // Second frames, past the first picture's one program: the backdrop is plain colour, then
    // every picture from one page.
    Draw(own);
    const std::vector<uint8_t> expected = Draw(own);
    const int ownDraws = own.batch().drawCalls();
    Draw(atlas);
    const std::vector<uint8_t> packed = Draw(atlas);
    EXPECT_GE(ownDraws, kPictures);
    EXPECT_EQ(atlas.batch().drawCalls(), 2);
    ASSERT_EQ(packed.size(), expected.size());
    int worst = 0, differing = 0;
    for (size_t i = 0; i < packed.size(); ++i) {
        const int d = std::abs(int(packed[i]) - int(expected[i]));
        worst = std::max(worst, d);
        if (d > 0) ++differing;
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, int(packed.size() / 1000));
}

TEST_F(UiAtlasTest, ChangedPicturesShowTheirNewPixels) {
    struct Step {
        const char* what;
        int size;
        glm::ivec3 color;
    };
    // The same size goes to the same room, another size elsewhere; one that keeps changing ends on a
    // texture of its own. Every step must show its own colour.
    const Step steps[] = {
        {"first", 64, {255, 0, 0}},    {"same size", 64, {0, 255, 0}},    {"larger", 128, {0, 0, 255}},
        {"again", 128, {255, 255, 0}}, {"and again", 128, {0, 255, 255}}, {"smaller", 32, {255, 0, 255}},
    };
    auto texture = Solid(64, 0, 0, 0);
    Picture("Changing", {540, 960}, {400, 400}, texture);
    // A neighbour drawn after it, so a picture that moved over it or left stale texels would show.
    auto neighbour = Solid(64, 255, 255, 255);
    Picture("Neighbour", {540, 1400}, {200, 200}, neighbour);
    UiRenderer& atlas = Renderer(true);
    for (const Step& step : steps) {
        std::vector<uint8_t> rgba(size_t(step.size) * size_t(step.size) * 4, 255);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = uint8_t(step.color.x);
            rgba[i + 1] = uint8_t(step.color.y);
            rgba[i + 2] = uint8_t(step.color.z);
        }
        texture->SetPixels(step.size, step.size, rgba);
        const std::vector<uint8_t> drawn = Draw(atlas);
        for (const glm::vec2 at : {glm::vec2(540, 960), glm::vec2(360, 780), glm::vec2(720, 1140)})
            EXPECT_EQ(At(drawn, at), step.color) << step.what;
        EXPECT_EQ(At(drawn, {540, 1400}), glm::ivec3(255)) << step.what;
    }
}

TEST_F(UiAtlasTest, DeferredPicturesArePaintedWhenFirstDrawn) {
    int painted = 0;
    auto texture = Texture::Deferred(32, 32, [&painted] {
        ++painted;
        std::vector<uint8_t> rgba(32 * 32 * 4, 200);
        for (size_t i = 3; i < rgba.size(); i += 4)
            rgba[i] = 255;
        return rgba;
    });
    texture->repeat = false;
    Image& image = Picture("Later", {540, 960}, {200, 200}, texture);
    image.object().SetActive(false);
    UiRenderer& atlas = Renderer(true);
    Draw(atlas);
    EXPECT_EQ(painted, 0);
    image.object().SetActive(true);
    const std::vector<uint8_t> drawn = Draw(atlas);
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(At(drawn, {540, 960}), glm::ivec3(200));
}

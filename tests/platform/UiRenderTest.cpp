/*
 * Draws small canvases with the real renderer and compares the pixels read back with the colours
 * the layout calls for. A test builds widgets under the fixture's canvas and then calls Draw,
 * which runs one frame and copies the picture into rgba_; At and CountOther look only at that
 * copy. They therefore mean nothing before the first Draw, and a change to a widget shows up only
 * after another one. The last test also asks the renderer whether an image hides everything behind
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/UiRenderer.h"
#include "tests/platform/OffscreenApp.h"

using namespace engine;

namespace {

// The UI pass through real GL under the offscreen driver. The window is 540×960 pixels, so a canvas
// unit is half a pixel: positions below are canvas units, sampled back as pixels.
class UiRenderTest : public ::testing::Test {
  protected:
    // Skipping here keeps the test body from running, but TearDown still runs, so app_ can be null
    // there and world_ is never made.
    void SetUp() override {
        std::string error;
        app_ = OpenOffscreenApp(error);
        if (!app_) GTEST_SKIP() << "the offscreen video driver is not available here: " << error;
        FreshWorld();
    }
    // An empty canvas in a world of its own.
    void FreshWorld() {
        // The app has to let go of the old world before the assignment below destroys it. On the
        // first call, from SetUp, there is no world yet. References to objects of the old world
        // are dead afterwards.
        if (world_) app_->Detach();
        world_ = std::make_unique<World>();
        canvasObject_ = &world_->CreateObject("Canvas");
        canvasObject_->AddComponent<RectTransform>();
        canvasObject_->AddComponent<Canvas>();
    }
    // Detaching here comes before the members are destroyed, while the world is still alive.
    void TearDown() override {
        if (app_) app_->Detach();
    }

    // The centre counts from the parent's lower-left corner, with y going up: {200, 200} inside a
    // 400×400 parent is that parent's middle. Without a parent the widget goes straight under the
    // canvas.
    Object& Widget(const char* name, glm::vec2 centre, glm::vec2 size, Object* parent = nullptr) {
        Object& o = world_->CreateObject(name, parent ? parent : canvasObject_);
        o.AddComponent<RectTransform>().Place({0, 0}, centre, size);
        return o;
    }
    Image& Box(const char* name, glm::vec2 centre, glm::vec2 size, Color color, Object* parent = nullptr) {
        Image& image = Widget(name, centre, size, parent).AddComponent<Image>();
        image.SetColor(color);
        return image;
    }

    // Returns nothing because ASSERT_TRUE can only be used in a void function. Attaching on each
    // call makes a world that FreshWorld has just built the one that is drawn.
    void Draw() {
        app_->Attach(*world_);
        app_->Frame(*world_, 1.0 / 60.0);
        ASSERT_TRUE(app_->ReadPixels(rgba_, width_, height_));
    }
    // The colour at a canvas point.
    glm::ivec3 At(glm::vec2 canvas) const {
        // Halving turns canvas units into pixels: {250, 300} is pixel (125, 150), which starts at
        // byte (150 * 540 + 125) * 4 = 324500. The clamp keeps the far edge inside the buffer, so
        // x = 1080 reads column 539 and not 540.
        int x = std::clamp(int(canvas.x * 0.5f), 0, width_ - 1),
            y = std::clamp(int(canvas.y * 0.5f), 0, height_ - 1);
        const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels inside a canvas rectangle that are not the given colour.
    int CountOther(glm::vec2 lo, glm::vec2 hi, glm::ivec3 color) const {
        int n = 0;
        // The upper bounds are exclusive. Adding 1 to the doubled pixel index aims at the middle
        // of the pixel, so halving it in At comes back to the same index.
        for (int y = int(lo.y * 0.5f); y < int(hi.y * 0.5f); ++y)
            for (int x = int(lo.x * 0.5f); x < int(hi.x * 0.5f); ++x)
                if (At({x * 2.0f + 1, y * 2.0f + 1}) != color) ++n;
        return n;
    }

    // Declared before world_, so the world is destroyed first and the app last.
    std::unique_ptr<SdlApp> app_;
    std::unique_ptr<World> world_;
    // Points into world_, and is set anew whenever FreshWorld replaces that world.
    Object* canvasObject_ = nullptr;
    // Four bytes a pixel, with the bottom row first, as the picture was at the last Draw.
    std::vector<uint8_t> rgba_;
    int width_ = 0;
    int height_ = 0;
};

// Channels that are fully on or off need no rounding, so the tests can compare these colours
// exactly.
const glm::ivec3 kBlack{0, 0, 0};
const glm::ivec3 kRed{255, 0, 0};
const glm::ivec3 kGreen{0, 255, 0};
const glm::ivec3 kBlue{0, 0, 255};

}  // namespace

TEST_F(UiRenderTest, LaterSiblingsDrawOnTopAndAlphaBlends) {
    // Red spans x 200 to 400 and blue 300 to 500, so x = 350 lies in both, while 250 and 450 each
    // lie in one.
    Box("Under", {300, 300}, {200, 200}, Color::Red());
    Box("Over", {400, 300}, {200, 200}, Color::Blue());
    Box("Glass", {800, 300}, {200, 200}, Color(1, 1, 1, 0.5f));
    Draw();
    EXPECT_EQ(At({250, 300}), kRed);
    EXPECT_EQ(At({350, 300}), kBlue);  // the overlap belongs to the later sibling
    EXPECT_EQ(At({450, 300}), kBlue);
    glm::ivec3 glass = At({800, 300});
    // White at half alpha over black gives 0.5 * 255 = 127.5; the tolerance allows for rounding in
    // the blend.
    EXPECT_NEAR(glass.x, 128, 2);
    EXPECT_EQ(At({600, 300}), kBlack);  // no camera: the UI is drawn over black

    // Moving the red box last puts it on top.
    world_->FindObject("Canvas/Under")->SetAsLastSibling();
    // Needed again because rgba_ still holds the picture from before the move.
    Draw();
    EXPECT_EQ(At({350, 300}), kRed);
}

// Image::FillCovers is the yardstick: the drawn shape must agree with it over a grid of points, so
// the renderer and the image's own geometry cannot drift apart.
TEST_F(UiRenderTest, FillsShowExactlyWhatTheImageSaysItCovers) {
    struct Case {
        Image::FillMethod method;
        Image::FillOrigin origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.3f},
        {Image::FillMethod::Horizontal, Image::FillOrigin::Right, true, 0.6f},
        {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, true, 0.25f},
        {Image::FillMethod::Vertical, Image::FillOrigin::Top, true, 0.8f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Top, true, 0.3f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Bottom, false, 0.62f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Left, true, 0.9f},
        {Image::FillMethod::Radial360, Image::FillOrigin::Right, false, 0.1f},
    };
    const glm::vec2 centre{540, 960}, size{600, 400};
    // One image serves all the cases, so each case sets all four fill properties and inherits
    // nothing from the one before.
    Image& image = Box("Fill", centre, size, Color::Green());
    image.SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillClockwise(c.clockwise);
        image.SetFillAmount(c.amount);
        Draw();
        int wrong = 0, checked = 0;
        // Steps of 0.04 from 0.02 to 0.98 give 25 values each way, 625 points in all.
        for (float u = 0.02f; u < 1.0f; u += 0.04f) {
            for (float v = 0.02f; v < 1.0f; v += 0.04f) {
                glm::vec2 uv{u, v};
                // Points right on the fill's edge may round either way.
                bool covered = image.FillCovers(uv);
                bool nearEdge = false;
                // A point counts as near the edge if a step of 0.015 in any of four directions
                // changes the answer. With the horizontal fill of 0.3 the column at u = 0.30 is
                // left out, and 600 points remain.
                for (glm::vec2 d : {glm::vec2(0.015f, 0), glm::vec2(-0.015f, 0), glm::vec2(0, 0.015f),
                                    glm::vec2(0, -0.015f)})
                    if (image.FillCovers(uv + d) != covered) nearEdge = true;
                if (nearEdge) continue;
                ++checked;
                // Maps uv (0, 0) to the image's lower-left corner, here {240, 760}, and (1, 1) to
                // its upper-right, {840, 1160}.
                bool drawn = At(centre - size * 0.5f + uv * size) == kGreen;
                if (drawn != covered) ++wrong;
            }
        }
        // Without this a case could pass because nearly all its points were skipped.
        EXPECT_GT(checked, 500) << int(c.method) << " " << c.amount;
        EXPECT_EQ(wrong, 0) << "method " << int(c.method) << " origin " << int(c.origin) << " amount "
                            << c.amount;
    }
}

TEST_F(UiRenderTest, MasksClipTheirChildrenButNotThemselves) {
    // The viewport covers x 340 to 740 and y 760 to 1160.
    Object& viewport = Box("Viewport", {540, 960}, {400, 400}, Color::Blue()).object();
    viewport.AddComponent<RectMask>();
    // A row twice as wide as the viewport, sticking out on both sides.
    Box("Row", {200, 200}, {800, 100}, Color::Red(), &viewport);
    Draw();
    // The row's centre is 200 above the viewport's bottom edge at 760, so y is 960. Unclipped, the
    // row would reach from x 140 to 940, which puts the two black samples below inside it but
    // outside the mask.
    EXPECT_EQ(At({540, 960 - 200 + 200}), kRed);
    EXPECT_EQ(At({320, 960}), kBlack);  // left of the viewport: clipped
    EXPECT_EQ(At({760, 960}), kBlack);
    // The row ends at y = 1010, so this point shows the viewport alone.
    EXPECT_EQ(At({540, 1100}), kBlue);  // the mask's own image still draws
}

TEST_F(UiRenderTest, SpritesDrawTheirPixelsTopRowFirst) {
    // 2×2 sprite: red over green on the left, blue over white on the right (rows listed top first).
    auto texture =
        Texture::FromPixels(2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255});
    // Point filtering keeps each texel one flat colour when it is stretched to 200 units, and
    // switching repeat off keeps the opposite edge from bleeding in. The exact comparisons below
    // depend on both.
    texture->pointFilter = true;
    texture->repeat = false;
    Image& image = Box("Sprite", {540, 960}, {400, 400}, Color::White());
    image.SetSprite(Sprite{"quads", {2, 2}, texture, {}, 1});
    Draw();
    EXPECT_EQ(At({440, 1060}), kRed);
    EXPECT_EQ(At({640, 1060}), kBlue);
    EXPECT_EQ(At({440, 860}), kGreen);
    EXPECT_EQ(At({640, 860}), glm::ivec3(255, 255, 255));

    // The colour tints the picture.
    image.SetColor(Color(1, 0, 0, 1));
    // The tint multiplies channel by channel: white times red stays red, while blue has no red to
    // keep and turns black.
    Draw();
    EXPECT_EQ(At({640, 860}), kRed);
    EXPECT_EQ(At({640, 1060}), kBlack);
}

TEST_F(UiRenderTest, TextShowsInsideItsRectangleInItsRunColours) {
    Object& label = Widget("Label", {540, 960}, {1000, 200});
    Text& text = label.AddComponent<Text>();
    text.SetText("<color=#ff0000>RED</color> <color=#00ff00>GREEN</color>");
    text.SetFontSize(80);
    text.SetAlignment(Text::Alignment::MiddleCenter);
    Draw();
    int red = 0, green = 0, outside = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            glm::ivec3 c = At({x * 2.0f + 1, y * 2.0f + 1});
            if (c == kBlack) continue;
            // The label's rectangle in canvas units: 540 ± 500 across and 960 ± 100 up.
            bool inside = x * 2 >= 40 && x * 2 <= 1040 && y * 2 >= 860 && y * 2 <= 1060;
            if (!inside) ++outside;
            // Only nearly pure colours count, so the blended pixels along glyph edges are left out
            // of both totals.
            if (c.x > 200 && c.y < 60) ++red;
            if (c.y > 200 && c.x < 60) ++green;
        }
    }
    // Has to come before the expectations, which would fail on a machine that draws no glyphs at
    // all.
    if (red == 0 && green == 0) GTEST_SKIP() << "no UI font on this machine (fonts-dejavu-core)";
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 300);
    EXPECT_EQ(outside, 0);
    // Nothing spills below the rectangle.
    EXPECT_EQ(CountOther({0, 0}, {1080, 850}, kBlack), 0);
}

TEST_F(UiRenderTest, OnlyAnOpaqueImageOverTheWholePictureHidesWhatIsBehindIt) {
    struct Case {
        const char* name;
        glm::vec2 size;
        Color color;
        bool seeThroughSprite;
        bool masked;
        bool covers;
    };
    // The picture is 1080×1920 units. A width of 1070 about the middle spans 5 to 1075 and leaves
    // strips uncovered, while 1300×2200 overshoots on all sides and still covers.
    const Case cases[] = {
        {"full and opaque", {1080, 1920}, Color(0.1f, 0.2f, 0.3f, 1.0f), false, false, true},
        {"past the edges", {1300, 2200}, Color::White(), false, false, true},
        {"translucent", {1080, 1920}, Color(0.1f, 0.2f, 0.3f, 0.9f), false, false, false},
        {"short of one edge", {1070, 1920}, Color::White(), false, false, false},
        {"a sprite with holes", {1080, 1920}, Color::White(), true, false, false},
        {"under a mask", {1080, 1920}, Color::White(), false, true, false},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that the previous case's image cannot do the covering.
        FreshWorld();
        Object* parent = nullptr;
        if (c.masked) {
            // The mask is as large as the picture and cuts nothing off, yet an image beneath it
            // must still not count as covering.
            parent = &Widget("Mask", {540, 960}, {1080, 1920});
            parent->AddComponent<RectMask>();
        }
        Image& image = Box("Screen", {540, 960}, c.size, c.color, parent);
        // The second texel has alpha 0, so the image lets the background through although its own
        // colour is opaque.
        if (c.seeThroughSprite)
            image.SetSprite(
                Sprite{"holes", {2, 1}, Texture::FromPixels(2, 1, {9, 9, 9, 255, 9, 9, 9, 0}), {}, 1});
        Draw();
        EXPECT_EQ(UiRenderer::CoversViewport(*world_, app_->viewport()), c.covers) << c.name;
    }
}

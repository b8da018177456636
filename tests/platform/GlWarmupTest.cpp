#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlWarmup.h"
#include "platform/sdl/SdlApp.h"
#include "tests/platform/OffscreenApp.h"

using namespace engine;

namespace {

// A scene of plain, textured and see-through shapes behind a full-screen opaque screen, drawn through
// the real GL path under the offscreen driver (540×960 pixels, a canvas unit half a pixel).
class GlWarmupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        app_ = OpenOffscreenApp(error);
        if (!app_) GTEST_SKIP() << "the offscreen video driver is not available here: " << error;

        Object& camera = world_.CreateObject("Camera");
        camera.AddComponent<Camera>().backgroundColor = {0, 0, 1, 1};
        camera.transform().SetPosition({0, 0, -5});
        camera.transform().LookAt({0, 0, 0});
        world_.CreateObject("Sun").AddComponent<Light>();
        AddShape(Mesh::Box({2, 2, 2}), std::make_shared<Material>(glm::vec4(1, 0, 0, 1)), {0, 0, 0});
        auto checks = Texture::FromPixels(2, 1, {255, 255, 0, 255, 0, 255, 255, 255});
        AddShape(Mesh::Sphere(0.5f), std::make_shared<Material>(glm::vec4(1), checks), {1.5f, 1.5f, 0});
        AddShape(Mesh::Quad(1, 1), std::make_shared<Material>(glm::vec4(1, 1, 1, 0.5f)), {-1.5f, -1.5f, -1});

        Object& canvas = world_.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        screen_ = &world_.CreateObject("Screen", &canvas);
        screen_->AddComponent<RectTransform>().Place({0, 0}, {540, 960}, {1080, 1920});
        screen_->AddComponent<Image>().SetColor(Color(0.2f, 0.6f, 0.4f, 1.0f));
    }
    void TearDown() override {
        if (app_) app_->Detach();
    }

    void AddShape(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const glm::vec3& at) {
        Object& o = world_.CreateObject("Shape");
        o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        o.transform().SetPosition(at);
    }
    std::vector<uint8_t> Frame() {
        app_->Frame(world_, 1.0 / 60.0);
        std::vector<uint8_t> rgba;
        int width = 0, height = 0;
        EXPECT_TRUE(app_->ReadPixels(rgba, width, height));
        return rgba;
    }
    const GlResources& resources() const { return app_->renderer()->resources(); }

    std::unique_ptr<SdlApp> app_;
    World world_;
    Object* screen_ = nullptr;
};

// Pixels that are not the given colour, give or take rounding.
size_t Other(const std::vector<uint8_t>& rgba, const glm::ivec3& color) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        if (std::abs(rgba[i] - color.x) + std::abs(rgba[i + 1] - color.y) + std::abs(rgba[i + 2] - color.z) >
            3)
            ++n;
    return n;
}

const glm::ivec3 kScreen{51, 153, 102};

}  // namespace

TEST_F(GlWarmupTest, FramesUnderACoveringScreenReadyTheSceneAndShowOnlyTheScreen) {
    app_->Attach(world_);
    // The first picture goes up with nothing of the scene sent.
    EXPECT_EQ(Other(Frame(), kScreen), 0u);
    EXPECT_EQ(resources().meshCount(), 0u);
    // Behind the screen the scene goes up, and its draw where nobody sees it shows nowhere, not even in
    // the corner pixel it is drawn to.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Other(Frame(), kScreen), 0u) << "covered frame " << i + 2;
    EXPECT_EQ(resources().meshCount(), 3u);
    EXPECT_EQ(resources().textureCount(), 1u);

    // The screen goes: the first frame in sight draws the whole scene and uploads nothing.
    const uint64_t uploads = resources().uploadCount();
    screen_->SetActive(false);
    const std::vector<uint8_t> shown = Frame();
    EXPECT_EQ(resources().uploadCount(), uploads);
    EXPECT_GT(Other(shown, kScreen), 100000u);
    EXPECT_GT(Other(shown, {0, 0, 255}), 10000u) << "the shapes are drawn over the camera's blue";
}

TEST_F(GlWarmupTest, UploadsGoASliceAFrameAndTheHiddenDrawComesAfterTheLast) {
    GlResources resources;
    // A slice smaller than any of the three meshes: one upload a frame.
    GlWarmup warmup(resources, 1);
    using Step = GlWarmup::Step;
    const std::vector<Step> expected = {Step::Uploading, Step::Uploading, Step::Uploading, Step::Uploading,
                                        Step::Draw};
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        const uint64_t before = resources.uploadCount();
        EXPECT_EQ(warmup.Prepare(world_), expected[frame]) << "frame " << frame;
        EXPECT_EQ(resources.uploadCount() - before, expected[frame] == Step::Uploading ? 1u : 0u)
            << "frame " << frame;
    }
    warmup.Drawn();
    EXPECT_EQ(warmup.Prepare(world_), Step::Ready);

    // Something new in the hidden scene is sent, then drawn once more.
    AddShape(Mesh::Cylinder(), std::make_shared<Material>(glm::vec4(1)), {0, -2, 0});
    EXPECT_EQ(warmup.Prepare(world_), Step::Uploading);
    EXPECT_EQ(warmup.Prepare(world_), Step::Draw);
    EXPECT_EQ(resources.meshCount(), 4u);
}

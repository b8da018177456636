#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "tests/platform/OffscreenApp.h"

using namespace engine;

namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    glm::ivec3 At(float u, float v) const {  // 0..1 from the bottom left
        int x = std::min(int(u * float(width)), width - 1), y = std::min(int(v * float(height)), height - 1);
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
};

// Renders worlds through the real GL path under SDL's offscreen driver: no display, no window
// manager, the pixels read straight back.
class SdlRenderSmokeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        app_ = OpenOffscreenApp(error);
        if (!app_) GTEST_SKIP() << "the offscreen video driver is not available here: " << error;
    }

    Picture Render(const std::function<void(World&)>& build, int frames = 2) {
        World world;
        build(world);
        app_->Attach(world);
        for (int i = 0; i < frames; ++i)
            app_->Frame(world, 1.0 / 60.0);
        Picture picture;
        EXPECT_TRUE(app_->ReadPixels(picture.rgba, picture.width, picture.height));
        app_->Detach();
        return picture;
    }

    // One more frame of a world the test keeps, for pictures before and after a change to it.
    Picture Draw(World& world) {
        app_->Attach(world);
        app_->Frame(world, 1.0 / 60.0);
        Picture picture;
        EXPECT_TRUE(app_->ReadPixels(picture.rgba, picture.width, picture.height));
        app_->Detach();
        return picture;
    }

    std::unique_ptr<SdlApp> app_;
};

Camera& AddCamera(World& world, const glm::vec4& background, const glm::vec3& position = {0, 0, -5},
                  const glm::vec3& target = {0, 0, 0}) {
    Object& o = world.CreateObject("Camera");
    auto& camera = o.AddComponent<Camera>();
    camera.backgroundColor = background;
    o.transform().SetPosition(position);
    o.transform().LookAt(target);
    return camera;
}

void AddSun(World& world) {
    Object& sun = world.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().SetEulerAngles({30, 20, 0});
}

MeshRenderer& AddShape(World& world, std::shared_ptr<Mesh> mesh, const glm::vec4& color) {
    return world.CreateObject("Shape").AddComponent<MeshRenderer>(std::move(mesh),
                                                                  std::make_shared<Material>(color));
}

void RedBoxScene(World& world) {
    AddCamera(world, {0.0f, 0.0f, 1.0f, 1.0f});
    AddSun(world);
    AddShape(world, Mesh::Box({2, 2, 2}), {1, 0, 0, 1});
}

void GreenBallScene(World& world) {
    AddCamera(world, {1.0f, 1.0f, 0.0f, 1.0f});
    AddSun(world);
    AddShape(world, Mesh::Sphere(1.2f), {0, 1, 0, 1});
}

size_t DifferingPixels(const Picture& a, const Picture& b) {
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2])) >
            30)
            ++differing;
    return differing;
}

}  // namespace

TEST_F(SdlRenderSmokeTest, TwoScenesDrawTheirOwnPictures) {
    Picture box = Render(RedBoxScene);
    Picture ball = Render(GreenBallScene);
    ASSERT_EQ(box.width, 540);
    ASSERT_EQ(box.height, 960);

    // The corners show the camera's clear colour, the middle the lit object.
    EXPECT_EQ(box.At(0.02f, 0.98f), glm::ivec3(0, 0, 255));
    EXPECT_EQ(ball.At(0.02f, 0.98f), glm::ivec3(255, 255, 0));
    glm::ivec3 boxMiddle = box.At(0.5f, 0.5f), ballMiddle = ball.At(0.5f, 0.5f);
    EXPECT_GT(boxMiddle.x, 60);
    EXPECT_LT(boxMiddle.y, boxMiddle.x / 2);
    EXPECT_GT(ballMiddle.y, 60);
    EXPECT_LT(ballMiddle.x, ballMiddle.y / 2);

    EXPECT_GT(DifferingPixels(box, ball), box.rgba.size() / 4 / 2);
}

TEST_F(SdlRenderSmokeTest, DisabledRenderersAndCamerasDrawNothing) {
    Picture hidden = Render([](World& world) {
        RedBoxScene(world);
        world.FindFirst<MeshRenderer>()->SetEnabled(false);
    });
    EXPECT_EQ(hidden.At(0.5f, 0.5f), glm::ivec3(0, 0, 255));

    Picture noCamera = Render([](World& world) {
        RedBoxScene(world);
        world.FindFirst<Camera>()->SetEnabled(false);
    });
    EXPECT_EQ(noCamera.At(0.5f, 0.5f), glm::ivec3(0, 0, 0));
}

TEST_F(SdlRenderSmokeTest, CamerasDrawInDepthOrderAndLightFollowsTheSun) {
    // The overlay camera has the higher depth but is created first: it must still draw last.
    Picture layered = Render([](World& world) {
        Camera& overlay = AddCamera(world, {0, 0, 0, 1}, {0, 0, -5});
        overlay.depth = 1;
        overlay.clearFlags = CameraClear::DepthOnly;
        Camera& back = AddCamera(world, {0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, -5});
        back.depth = 0;
        AddShape(world, Mesh::Box({2, 2, 2}), {1, 1, 1, 1});
    });
    EXPECT_EQ(layered.At(0.02f, 0.98f), glm::ivec3(0, 0, 255));

    // A box face turned to the sun is brighter than the same face turned away from it.
    auto faceLit = [&](float sunYaw) {
        Picture p = Render([sunYaw](World& world) {
            AddCamera(world, {0, 0, 0, 1});
            Object& sun = world.CreateObject("Sun");
            sun.AddComponent<Light>();
            sun.transform().SetEulerAngles({0, sunYaw, 0});
            AddShape(world, Mesh::Box({2, 2, 2}), {1, 1, 1, 1});
        });
        return p.At(0.5f, 0.5f).x;
    };
    // Sunlight travelling +z comes from behind the camera onto the face it sees; turned round, that
    // face is left to the ambient light.
    int sunBehindCamera = faceLit(0.0f);
    int sunBehindBox = faceLit(180.0f);
    EXPECT_GT(sunBehindCamera, sunBehindBox + 80);
}

TEST_F(SdlRenderSmokeTest, EditedMeshesAndTexturesAreUploadedAgain) {
    // One world drawn twice, with the arrays edited in between: the second picture must show the edit.
    World world;
    AddCamera(world, {0, 0, 0, 1});
    auto quad = Mesh::Quad(2, 2);
    auto texture = Texture::FromPixels(1, 1, {255, 0, 0, 255});
    auto material = std::make_shared<Material>(glm::vec4(1.0f), texture);
    material->unlit = true;
    world.CreateObject("Quad").AddComponent<MeshRenderer>(quad, material);
    Picture before = Draw(world);
    EXPECT_EQ(before.At(0.5f, 0.5f), glm::ivec3(255, 0, 0));
    EXPECT_EQ(before.At(0.5f, 0.75f), glm::ivec3(0, 0, 0));

    texture->SetPixels(1, 1, {0, 255, 0, 255});
    for (glm::vec3& p : quad->positions)
        p.y *= 3.0f;  // three times as tall
    quad->MarkChanged();
    Picture after = Draw(world);
    EXPECT_EQ(after.At(0.5f, 0.5f), glm::ivec3(0, 255, 0));
    EXPECT_EQ(after.At(0.5f, 0.75f), glm::ivec3(0, 255, 0));
}

TEST_F(SdlRenderSmokeTest, APictureTheGpuHoldsIsPaintedBackForWhoeverReadsItLater) {
    // Red on the left, blue on the right, painted when first read.
    int paintings = 0;
    auto texture = Texture::Deferred(2, 1, [&paintings] {
        ++paintings;
        return std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255};
    });
    texture->pointFilter = true;
    auto material = std::make_shared<Material>(glm::vec4(1.0f), texture);
    material->unlit = true;
    auto draw = [&] {
        return Render(
            [&](World& world) {
                AddCamera(world, {0, 0, 0, 1});
                world.CreateObject("Quad").AddComponent<MeshRenderer>(Mesh::Quad(2, 2), material);
            },
            1);
    };
    const Picture first = draw();
    EXPECT_EQ(first.At(0.45f, 0.5f), glm::ivec3(255, 0, 0));
    EXPECT_EQ(first.At(0.55f, 0.5f), glm::ivec3(0, 0, 255));
    EXPECT_EQ(paintings, 1);

    // The upload let the CPU copy go; reading paints the same pixels back.
    EXPECT_EQ(texture->pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(paintings, 2);

    // A renderer of its own (a new context) uploads it again, forgotten once more, and draws the same.
    texture->ForgetPixels();
    SdlApp::Options options;
    options.vsync = false;
    options.audio = false;
    app_ = std::make_unique<SdlApp>(options);
    std::string error;
    ASSERT_TRUE(app_->Open(error)) << error;
    const Picture second = draw();
    EXPECT_EQ(paintings, 3);
    EXPECT_EQ(DifferingPixels(first, second), 0u);
}

TEST_F(SdlRenderSmokeTest, ParticlesAndGlassBlendOverTheScene) {
    Picture sparks = Render([](World& world) {
        AddCamera(world, {0, 0, 0, 1});
        Object& o = world.CreateObject("Sparks");
        auto& e = o.AddComponent<ParticleEmitter>(3);
        e.Stop(true);
        e.gravity = glm::vec3(0.0f);
        e.velocity = glm::vec3(0.0f);
        e.startSize = e.endSize = 1.5f;
        e.startColor = e.endColor = {1, 1, 0, 1};
        e.lifetime = 100;
        e.Emit(1);
    });
    glm::ivec3 middle = sparks.At(0.5f, 0.5f);
    EXPECT_GT(middle.x, 150);
    EXPECT_GT(middle.y, 150);
    EXPECT_LT(middle.z, 30);
    EXPECT_EQ(sparks.At(0.5f, 0.9f), glm::ivec3(0, 0, 0));

    Picture glass = Render([](World& world) {
        AddCamera(world, {0, 0, 1, 1});
        auto pane = std::make_shared<Material>(glm::vec4(1, 0, 0, 0.5f));
        pane->unlit = true;
        world.CreateObject("Pane").AddComponent<MeshRenderer>(Mesh::Quad(2, 2), pane);
    });
    glm::ivec3 mixed = glass.At(0.5f, 0.5f);
    EXPECT_NEAR(mixed.x, 128, 2);
    EXPECT_NEAR(mixed.z, 127, 2);
}

TEST_F(SdlRenderSmokeTest, DrawingCanBeSwitchedOffAndFramesTimedWhileOn) {
    World world;
    RedBoxScene(world);
    app_->Attach(world);
    app_->Frame(world, 1.0 / 60.0);
    Picture drawn;
    ASSERT_TRUE(app_->ReadPixels(drawn.rgba, drawn.width, drawn.height));

    // Off: the frames run, the picture stays what it was even though the scene changed.
    app_->SetDrawing(false);
    world.FindFirst<Camera>()->backgroundColor = {0, 1, 0, 1};
    app_->SetTiming(true);
    app_->Frame(world, 1.0 / 60.0);
    Picture kept;
    ASSERT_TRUE(app_->ReadPixels(kept.rgba, kept.width, kept.height));
    EXPECT_EQ(kept.At(0.02f, 0.98f), glm::ivec3(0, 0, 255));

    app_->SetDrawing(true);
    app_->Frame(world, 1.0 / 60.0);
    app_->Frame(world, 1.0 / 60.0);
    app_->SetTiming(false);
    app_->Frame(world, 1.0 / 60.0);
    Picture redrawn;
    ASSERT_TRUE(app_->ReadPixels(redrawn.rgba, redrawn.width, redrawn.height));
    EXPECT_EQ(redrawn.At(0.02f, 0.98f), glm::ivec3(0, 255, 0));
    // One time per frame while timing was on, none before or after.
    ASSERT_EQ(app_->frameSeconds().size(), 3u);
    for (double seconds : app_->frameSeconds())
        EXPECT_GT(seconds, 0.0);
    app_->Detach();
}

TEST_F(SdlRenderSmokeTest, FarMeshesDrawFewerTrianglesAndLookTheSame) {
    // A row of balls running away from the camera, once with their coarser levels and once without.
    auto row = [](bool coarser) {
        return [coarser](World& world) {
            AddCamera(world, {0.1f, 0.1f, 0.1f, 1.0f}, {0, 0, -2});
            AddSun(world);
            for (int i = 0; i < 8; ++i) {
                auto ball = Mesh::Sphere(0.3f);
                if (!coarser) ball->ForgetDetails();
                AddShape(world, ball, {0.9f, 0.6f, 0.3f, 1})
                    .transform()
                    .SetPosition({0.0f, 0.0f, 2.0f + 4.0f * float(i)});
            }
        };
    };
    Picture full = Render(row(false));
    const size_t fullTriangles = app_->renderer()->meshTriangles();
    Picture coarse = Render(row(true));
    const size_t coarseTriangles = app_->renderer()->meshTriangles();
    EXPECT_EQ(fullTriangles, 8 * Mesh::Sphere(0.3f)->triangleCount());
    EXPECT_LT(coarseTriangles, fullTriangles * 3 / 4);
    // Only a few pixels along the farther balls' edges may change.
    EXPECT_LE(DifferingPixels(full, coarse), 60u);
}

TEST_F(SdlRenderSmokeTest, FogTakesFarSurfacesToItsColourAndLeavesNearOnes) {
    auto scene = [](bool fog) {
        return [fog](World& world) {
            AddCamera(world, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, -2});
            AddSun(world);
            RenderSettings& settings = world.Get<RenderSettings>();
            settings.fog = fog;
            settings.fogColor = {1.0f, 0.0f, 1.0f};
            settings.fogStart = 5.0f;
            settings.fogEnd = 20.0f;
            // A near ball on the left, a far one on the right, both green.
            AddShape(world, Mesh::Sphere(0.4f), {0, 1, 0, 1}).transform().SetPosition({-0.6f, 0.0f, 0.0f});
            AddShape(world, Mesh::Sphere(3.0f), {0, 1, 0, 1}).transform().SetPosition({4.0f, 0.0f, 40.0f});
        };
    };
    Picture clear = Render(scene(false));
    Picture foggy = Render(scene(true));
    const glm::ivec3 nearClear = clear.At(0.25f, 0.5f), nearFoggy = foggy.At(0.25f, 0.5f);
    const glm::ivec3 farClear = clear.At(0.65f, 0.5f), farFoggy = foggy.At(0.65f, 0.5f);
    EXPECT_GT(nearClear.y, 60);
    EXPECT_EQ(nearFoggy, nearClear);
    EXPECT_GT(farClear.y, 60);
    EXPECT_LT(farClear.x, 20);
    EXPECT_EQ(farFoggy, glm::ivec3(255, 0, 255));
}

namespace {

// A small yard of scenery: boxes in two paints, some turned and one mirrored, a ball (a round piece
// with coarser levels) and a pane of glass, all under one root, well inside one cell of the batches.
const glm::vec3 kYard(8.0f, 8.0f, 8.0f);

Camera& AddYardCamera(World& world, const glm::vec4& background) {
    return AddCamera(world, background, kYard + glm::vec3(0, 0, -5), kYard);
}

Object& Yard(World& world) {
    Object& yard = world.CreateObject("Yard");
    yard.transform().SetPosition(kYard);
    auto red = std::make_shared<Material>(glm::vec4(0.9f, 0.2f, 0.2f, 1.0f));
    auto blue = std::make_shared<Material>(glm::vec4(0.2f, 0.3f, 0.9f, 1.0f));
    for (int i = 0; i < 12; ++i) {
        Object& piece = world.CreateObject("Box" + std::to_string(i), &yard);
        piece.AddComponent<MeshRenderer>(Mesh::Box({0.5f, 0.5f, 0.5f}), i % 2 == 0 ? red : blue);
        piece.transform().SetLocalPosition({float(i % 4) - 1.5f, float(i / 4) - 1.0f, 1.0f});
        piece.transform().SetLocalEulerAngles({float(i) * 10.0f, float(i) * 25.0f, 0.0f});
        if (i == 5) piece.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    }
    Object& ball = world.CreateObject("Ball", &yard);
    ball.AddComponent<MeshRenderer>(Mesh::Sphere(0.4f), red);
    ball.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
    Object& pane = world.CreateObject("Pane", &yard);
    pane.AddComponent<MeshRenderer>(Mesh::Quad(1.0f, 1.0f),
                                    std::make_shared<Material>(glm::vec4(0, 1, 0, 0.5f)));
    pane.transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    return yard;
}

// Where a world point shows in the picture, 0..1 from the bottom left like Picture::At.
glm::vec2 OnScreen(const Camera& camera, const Picture& picture, const glm::vec3& point) {
    const glm::vec4 clip = camera.ProjectionMatrix(float(picture.width) / float(picture.height)) *
                           camera.ViewMatrix() * glm::vec4(point, 1.0f);
    return glm::vec2(clip) / clip.w * 0.5f + 0.5f;
}

}  // namespace

TEST_F(SdlRenderSmokeTest, StaticSceneryDrawsInFewerCallsAndLooksTheSame) {
    auto scene = [](bool isStatic) {
        return [isStatic](World& world) {
            AddYardCamera(world, {0.1f, 0.1f, 0.1f, 1.0f});
            AddSun(world);
            Yard(world).SetStatic(isStatic);
        };
    };
    Picture loose = Render(scene(false));
    const size_t looseCalls = app_->renderer()->meshDrawCalls();
    const size_t looseTriangles = app_->renderer()->meshTriangles();
    Picture merged = Render(scene(true));
    // Each piece on its own; merged, one call per paint for the boxes, and the ball and the glass
    // still on their own.
    EXPECT_EQ(looseCalls, 14u);
    EXPECT_EQ(app_->renderer()->meshDrawCalls(), 4u);
    EXPECT_EQ(app_->renderer()->meshTriangles(), looseTriangles);
    // Placing the vertices on the CPU may move an edge pixel by rounding, no more.
    EXPECT_LE(DifferingPixels(loose, merged), 20u);
    Picture empty = Render([](World& world) { AddYardCamera(world, {0.1f, 0.1f, 0.1f, 1.0f}); });
    EXPECT_GT(DifferingPixels(merged, empty), merged.rgba.size() / 4 / 20);
}

TEST_F(SdlRenderSmokeTest, ChangesAroundStaticSceneryStillShow) {
    World world;
    const Camera& camera = AddYardCamera(world, {0, 0, 0, 1});
    Object& yard = Yard(world);
    yard.SetStatic(true);
    auto yellow = std::make_shared<Material>(glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
    yellow->unlit = true;
    Object& mover = world.CreateObject("Mover");
    mover.AddComponent<MeshRenderer>(Mesh::Box({0.4f, 0.4f, 0.4f}), yellow);
    const glm::vec3 from = kYard + glm::vec3(1.0f, -2.2f, 0.0f), to = kYard + glm::vec3(-1.0f, -2.2f, 0.0f);
    mover.transform().SetPosition(from);
    auto at = [&](const Picture& p, const Object& o) {
        const glm::vec2 uv = OnScreen(camera, p, o.transform().position());
        return p.At(uv.x, uv.y);
    };
    const glm::ivec3 kYellow(255, 255, 0), kBlack(0, 0, 0);
    Object& repainted = *yard.Find("Box6");
    Object& removed = *yard.Find("Box0");
    Picture first = Draw(world);
    EXPECT_EQ(at(first, mover), kYellow);
    EXPECT_NE(at(first, repainted), kYellow);
    const glm::ivec3 removedBefore = at(first, removed);
    EXPECT_NE(removedBefore, kBlack);

    // A free object moves; a merged piece takes a new paint (as the shop does), another goes.
    mover.transform().SetPosition(to);
    repainted.GetComponent<MeshRenderer>()->materials[0] = yellow;
    const glm::vec3 removedAt = removed.transform().position();
    world.Destroy(removed);
    Picture second = Draw(world);
    const glm::vec2 fromOnScreen = OnScreen(camera, second, from);
    const glm::vec2 removedOnScreen = OnScreen(camera, second, removedAt);
    EXPECT_EQ(second.At(fromOnScreen.x, fromOnScreen.y), kBlack);
    EXPECT_EQ(at(second, mover), kYellow);
    EXPECT_EQ(at(second, repainted), kYellow);
    EXPECT_EQ(second.At(removedOnScreen.x, removedOnScreen.y), kBlack);
}

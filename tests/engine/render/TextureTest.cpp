#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/runtime/World.h"

using namespace engine;

TEST(Texture, ADeferredPictureIsPaintedOnceWhenFirstRead) {
    int paintings = 0;
    auto texture = Texture::Deferred(2, 1, [&paintings] {
        ++paintings;
        return std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 128};
    });
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 1);
    const uint64_t revision = texture->revision();
    EXPECT_EQ(paintings, 0);
    EXPECT_TRUE(texture->HasTransparency());
    EXPECT_EQ(texture->pixels().size(), 8u);
    EXPECT_NEAR(texture->PixelAt(1, 0).x, 40 / 255.0f, 1e-6f);
    EXPECT_EQ(paintings, 1);
    // Painting is not a change of the picture: its revision stays.
    EXPECT_EQ(texture->revision(), revision);

    // New pixels win over a painting never asked for; a painter that falls short is padded.
    auto replaced = Texture::Deferred(1, 1, [&paintings] { return std::vector<uint8_t>{1, 2, 3, 4}; });
    replaced->SetPixels(1, 1, {9, 9, 9, 255});
    EXPECT_FALSE(replaced->HasTransparency());
    auto shortPainter = Texture::Deferred(2, 2, [] { return std::vector<uint8_t>{255, 255, 255, 255}; });
    EXPECT_EQ(shortPainter->pixels().size(), 16u);
    EXPECT_EQ(paintings, 1);
}

TEST(Texture, AForgottenPictureIsPaintedBackTheSameWhenReadAgain) {
    int paintings = 0;
    auto deferred = Texture::Deferred(2, 1, [&paintings] {
        ++paintings;
        return std::vector<uint8_t>{10, 20, 30, 255, 40, 50, 60, 128};
    });
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
    };
    const Case cases[] = {
        {"deferred", deferred},
        {"pattern", Texture::Stripes({1, 0, 0, 1}, {0, 0, 1, 0.5f}, 2, false, 8)},
        {"noise", Texture::Noise({0, 0, 0, 1}, {1, 1, 1, 1}, 3, 42, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> painted = c.texture->pixels();
        const bool transparent = c.texture->HasTransparency();
        const uint64_t revision = c.texture->revision();
        c.texture->ForgetPixels();
        // What the renderer asks of every material each frame needs no painting.
        const int before = paintings;
        EXPECT_EQ(c.texture->HasTransparency(), transparent);
        EXPECT_EQ(paintings, before);
        EXPECT_EQ(c.texture->pixels(), painted);
        EXPECT_EQ(c.texture->revision(), revision);
    }
    EXPECT_EQ(paintings, 2);
    // Forgetting what was never painted paints nothing.
    auto unread = Texture::Deferred(1, 1, [&paintings] {
        ++paintings;
        return std::vector<uint8_t>{1, 2, 3, 4};
    });
    unread->ForgetPixels();
    EXPECT_EQ(paintings, 2);
    EXPECT_TRUE(unread->HasTransparency());
    EXPECT_EQ(paintings, 3);
}

TEST(Texture, PixelsACallerFilledInAreNeverForgotten) {
    const std::vector<uint8_t> rgba{1, 2, 3, 255, 4, 5, 6, 255};
    auto filled = Texture::FromPixels(2, 1, rgba);
    filled->ForgetPixels();
    EXPECT_EQ(filled->pixels(), rgba);

    // New pixels over a forgotten painting replace it for good.
    auto repainted = Texture::Deferred(2, 1, [] { return std::vector<uint8_t>(8, 7); });
    EXPECT_EQ(repainted->pixels().size(), 8u);
    repainted->ForgetPixels();
    repainted->SetPixels(2, 1, rgba);
    repainted->ForgetPixels();
    EXPECT_EQ(repainted->pixels(), rgba);
    EXPECT_FALSE(repainted->HasTransparency());
}

TEST(Texture, PatternsAlternateTheirTwoColours) {
    glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    auto checker = Texture::Checker(red, blue, 4, 64);  // 16-texel cells
    EXPECT_EQ(checker->PixelAt(0, 0), red);
    EXPECT_EQ(checker->PixelAt(16, 0), blue);
    EXPECT_EQ(checker->PixelAt(16, 16), red);
    EXPECT_EQ(checker->PixelAt(63, 0), blue);

    auto stripes = Texture::Stripes(red, blue, 2, false, 64);  // 4 bands, 16 texels each, across x
    EXPECT_EQ(stripes->PixelAt(0, 40), red);
    EXPECT_EQ(stripes->PixelAt(20, 0), blue);
    EXPECT_EQ(stripes->PixelAt(20, 63), blue);
    auto horizontal = Texture::Stripes(red, blue, 2, true, 64);
    EXPECT_EQ(horizontal->PixelAt(40, 0), red);
    EXPECT_EQ(horizontal->PixelAt(0, 20), blue);

    auto gradient = Texture::Gradient(red, blue, 32);
    EXPECT_EQ(gradient->PixelAt(0, 0), red);
    EXPECT_EQ(gradient->PixelAt(0, 31), blue);
    EXPECT_FALSE(gradient->HasTransparency());
}

TEST(Texture, NoiseTilesVariesAndFollowsItsSeed) {
    glm::vec4 black{0, 0, 0, 1}, white{1, 1, 1, 1};
    auto a = Texture::Noise(black, white, 4, 11, 64);
    auto b = Texture::Noise(black, white, 4, 11, 64);
    auto c = Texture::Noise(black, white, 4, 12, 64);
    EXPECT_EQ(a->pixels(), b->pixels());
    EXPECT_NE(a->pixels(), c->pixels());
    float lo = 1, hi = 0;
    for (int y = 0; y < 64; ++y) {
        // Across the wrap the step is no bigger than between any two neighbours inside.
        EXPECT_NEAR(a->PixelAt(0, y).x, a->PixelAt(63, y).x, 0.12f) << "row " << y;
        for (int x = 0; x < 64; ++x) {
            lo = std::min(lo, a->PixelAt(x, y).x);
            hi = std::max(hi, a->PixelAt(x, y).x);
        }
    }
    EXPECT_GT(hi - lo, 0.3f);
}

TEST(Texture, PixelBuffersArePaddedAndReportTransparency) {
    auto t = Texture::FromPixels(2, 2, {255, 0, 0, 255});
    EXPECT_EQ(t->pixels().size(), 16u);
    EXPECT_EQ(t->PixelAt(0, 0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(t->PixelAt(1, 1), glm::vec4(0));
    EXPECT_TRUE(t->HasTransparency());
    uint64_t before = t->revision();
    t->SetPixels(1, 1, {1, 2, 3, 255});
    EXPECT_GT(t->revision(), before);
    EXPECT_FALSE(t->HasTransparency());
    EXPECT_EQ(t->PixelAt(-5, 9), t->PixelAt(0, 0));
}

TEST(MeshRenderer, OwnMaterialCopiesOnlyWhenShared) {
    World world;
    auto shared = std::make_shared<Material>(glm::vec4(1, 1, 1, 1));
    auto& a = world.CreateObject("A").AddComponent<MeshRenderer>(Mesh::Box(), shared);
    auto& b = world.CreateObject("B").AddComponent<MeshRenderer>(Mesh::Box(), shared);
    a.OwnMaterial().color = {1, 0, 0, 1};
    EXPECT_EQ(b.MaterialFor(0)->color, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(a.MaterialFor(0)->color, glm::vec4(1, 0, 0, 1));
    Material* own = a.MaterialFor(0);
    EXPECT_EQ(&a.OwnMaterial(), own);  // already its own: no second copy
    // Sub-meshes past the slots use the last one; a missing slot is created.
    EXPECT_EQ(a.MaterialFor(3), own);
    a.OwnMaterial(2).color = {0, 1, 0, 1};
    EXPECT_EQ(a.materials.size(), 3u);
    EXPECT_EQ(a.MaterialFor(1), nullptr);
}

TEST(Camera, ProjectsPointsAndCastsRaysConsistently) {
    World world;
    Object& o = world.CreateObject("Camera");
    auto& cam = o.AddComponent<Camera>();
    o.transform().SetPosition({0, 2, -10});
    o.transform().LookAt({0, 2, 0});
    float aspect = 9.0f / 16.0f;
    glm::vec3 centre = cam.WorldToViewportPoint({0, 2, 0}, aspect);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Right of the camera is +x (the scene is left-handed), up is +y.
    EXPECT_GT(cam.WorldToViewportPoint({1, 2, 0}, aspect).x, 0.5f);
    EXPECT_GT(cam.WorldToViewportPoint({0, 3, 0}, aspect).y, 0.5f);
    EXPECT_LT(cam.WorldToViewportPoint({0, 2, -20}, aspect).z, 0.0f);

    for (glm::vec2 v : {glm::vec2(0.1f, 0.9f), glm::vec2(0.75f, 0.2f), glm::vec2(0.5f, 0.5f)}) {
        Camera::Ray ray = cam.ViewportPointToRay(v, aspect);
        glm::vec3 back = cam.WorldToViewportPoint(ray.origin + ray.direction * 7.0f, aspect);
        EXPECT_NEAR(back.x, v.x, 1e-4f);
        EXPECT_NEAR(back.y, v.y, 1e-4f);
    }
}

TEST(Camera, KeepsTheSidesOfItsFramingOnTallerPicturesAndTheHeightOnWiderOnes) {
    World world;
    Object& o = world.CreateObject("Camera");
    auto& cam = o.AddComponent<Camera>();
    o.transform().SetPosition({0, 2, -10});
    o.transform().LookAt({0, 2, 0});
    const float framed = 9.0f / 16.0f;
    // A point on the right edge and one on the top edge of the picture the scene was framed for.
    const glm::vec3 rightEdge =
        cam.ViewportPointToRay({1.0f, 0.5f}, framed).direction * 10.0f + o.transform().position();
    const glm::vec3 topEdge =
        cam.ViewportPointToRay({0.5f, 1.0f}, framed).direction * 10.0f + o.transform().position();
    struct Case {
        float aspect;
        bool widens;
    };
    for (const Case& c : {Case{9.0f / 16.0f, false}, Case{9.0f / 20.0f, true}, Case{9.0f / 21.0f, true},
                          Case{3.0f / 4.0f, false}}) {
        const float right = cam.WorldToViewportPoint(rightEdge, c.aspect).x;
        const float top = cam.WorldToViewportPoint(topEdge, c.aspect).y;
        if (c.widens) {
            // A taller phone: the sides stay at the edges, the view grows at the top and bottom.
            EXPECT_NEAR(right, 1.0f, 1e-4f) << c.aspect;
            EXPECT_LT(top, 1.0f) << c.aspect;
            EXPECT_GT(cam.VerticalFieldOfView(c.aspect), cam.fieldOfView) << c.aspect;
        } else {
            // The framed shape or a wider one: the top stays at the edge, the sides show as much or more.
            EXPECT_NEAR(top, 1.0f, 1e-4f) << c.aspect;
            EXPECT_LE(right, 1.0f + 1e-4f) << c.aspect;
            EXPECT_EQ(cam.VerticalFieldOfView(c.aspect), cam.fieldOfView) << c.aspect;
        }
    }
}

#include "scene/art/PatientLooks.h"

#include <string>

#include "content/ResourceManager.h"
#include "engine/render/Texture.h"
#include "scene/art/PixelCanvas.h"
#include "scene/art/SkinMarks.h"

namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;

constexpr int kPortraitSize = 96;

MaterialPtr Plain(const std::string& name, const glm::vec4& color) {
    auto material = std::make_shared<engine::Material>(color);
    material->name = name;
    return material;
}

std::vector<MaterialPtr> Pool(const std::string& prefix, const std::vector<glm::vec4>& colors) {
    std::vector<MaterialPtr> pool;
    for (size_t i = 0; i < colors.size(); ++i)
        pool.push_back(Plain(prefix + std::to_string(i), colors[i]));
    return pool;
}

// Skin tones of the four face models, and whether the model is drawn with long hair.
const glm::vec4 kFaceSkin[PatientLooks::kFaceModels] = {{0.98f, 0.82f, 0.69f, 1.0f},
                                                        {0.78f, 0.57f, 0.42f, 1.0f},
                                                        {0.95f, 0.76f, 0.62f, 1.0f},
                                                        {0.55f, 0.38f, 0.27f, 1.0f}};
const bool kLongHair[PatientLooks::kFaceModels] = {false, false, true, true};
const glm::vec4 kPhotoBackground{0.78f, 0.86f, 0.92f, 1.0f};
const glm::vec4 kShirt{0.35f, 0.45f, 0.6f, 1.0f};
const glm::vec4 kEyes{0.15f, 0.15f, 0.2f, 1.0f};

// Red spots scattered over the skin, large enough to read on a patient across the road.
std::shared_ptr<engine::Texture> PoxSpots(const glm::vec4& skin) {
    constexpr int kSpots = 26;
    PixelCanvas c(128);
    c.Fill(skin);
    uint32_t seed = 12345u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < kSpots; ++i) {
        glm::vec2 at{next(), next()};
        float radius = 0.035f + 0.03f * next();
        c.Circle(at, radius * 1.35f, {0.93f, 0.55f, 0.5f, 1.0f});
        c.Circle(at, radius, {0.82f, 0.16f, 0.16f, 1.0f});
    }
    return c.ToTexture();
}

}  // namespace

const std::vector<glm::vec4>& PatientLooks::HairColours() {
    static const std::vector<glm::vec4> colours{
        {0.1f, 0.08f, 0.07f, 1.0f},   // black
        {0.35f, 0.2f, 0.1f, 1.0f},    // brown
        {0.85f, 0.7f, 0.4f, 1.0f},    // blond
        {0.65f, 0.25f, 0.12f, 1.0f},  // red
        {0.7f, 0.7f, 0.72f, 1.0f},    // grey
        {0.55f, 0.4f, 0.3f, 1.0f},    // light brown
    };
    return colours;
}

engine::Sprite PatientLooks::Portrait(int faceModel, int hair) {
    const glm::vec4& hairColour = HairColours()[size_t(hair)];
    const glm::vec4& skin = kFaceSkin[faceModel];
    PixelCanvas c(kPortraitSize);
    c.Fill(kPhotoBackground);
    if (kLongHair[faceModel]) c.Rect({0.22f, 0.2f}, {0.78f, 0.78f}, hairColour, 0.2f);
    c.Rect({0.18f, 0.8f}, {0.82f, 1.2f}, kShirt, 0.15f);
    c.Rect({0.43f, 0.62f}, {0.57f, 0.84f}, skin);
    c.Circle({0.5f, 0.47f}, 0.22f, skin);
    // The hair cap: a circle over the top of the head, cut back by the face below the hairline.
    c.Circle({0.5f, 0.36f}, 0.21f, hairColour);
    c.Rect({0.31f, 0.4f}, {0.69f, 0.62f}, skin, 0.1f);
    c.Circle({0.42f, 0.48f}, 0.025f, kEyes);
    c.Circle({0.58f, 0.48f}, 0.025f, kEyes);
    c.Line({0.45f, 0.58f}, {0.55f, 0.58f}, 0.02f, {0.6f, 0.3f, 0.3f, 1.0f});
    engine::Sprite sprite;
    sprite.name = "Portrait_" + std::to_string(faceModel) + "_" + std::to_string(hair);
    sprite.size = {float(kPortraitSize), float(kPortraitSize)};
    sprite.payload = c.ToTexture();
    return sprite;
}

void PatientLooks::Dress(ResourceManager& resources) {
    const glm::vec4 skin{0.98f, 0.8f, 0.66f, 1.0f};
    resources.normalMaterial = Plain("Skin", skin);
    resources.chickenPoxMaterial = Plain("SkinPox", glm::vec4(1.0f));
    resources.chickenPoxMaterial->texture = PoxSpots(skin);
    resources.yellowMaterial = Plain("SkinYellow", {0.93f, 0.84f, 0.35f, 1.0f});
    resources.yellowMaterial->texture = SkinMarks::Texture(Enums::SKINCOLOR::SKIN_HEPATITIS);
    resources.blueMaterial = Plain("SkinBlue", {0.55f, 0.68f, 0.95f, 1.0f});
    resources.blueMaterial->texture = SkinMarks::Texture(Enums::SKINCOLOR::SKIN_BLUE);
    resources.greenMaterial = Plain("SkinGreen", {0.58f, 0.8f, 0.45f, 1.0f});
    resources.greenMaterial->texture = SkinMarks::Texture(Enums::SKINCOLOR::SKIN_GREEN);

    resources.clothPrimary = Pool("ClothPrimary", {{0.85f, 0.3f, 0.3f, 1},
                                                   {0.25f, 0.5f, 0.85f, 1},
                                                   {0.3f, 0.7f, 0.4f, 1},
                                                   {0.95f, 0.75f, 0.25f, 1},
                                                   {0.6f, 0.35f, 0.7f, 1},
                                                   {0.95f, 0.95f, 0.95f, 1},
                                                   {0.2f, 0.2f, 0.25f, 1},
                                                   {0.95f, 0.5f, 0.2f, 1}});
    resources.clothSecondary = Pool("ClothSecondary", {{0.9f, 0.9f, 0.85f, 1},
                                                       {0.3f, 0.3f, 0.35f, 1},
                                                       {0.5f, 0.75f, 0.9f, 1},
                                                       {0.8f, 0.6f, 0.45f, 1},
                                                       {0.45f, 0.6f, 0.35f, 1},
                                                       {0.75f, 0.3f, 0.45f, 1}});
    resources.Pants = Pool("Pants", {{0.2f, 0.25f, 0.4f, 1},
                                     {0.15f, 0.15f, 0.15f, 1},
                                     {0.45f, 0.35f, 0.25f, 1},
                                     {0.5f, 0.5f, 0.55f, 1},
                                     {0.3f, 0.4f, 0.3f, 1},
                                     {0.7f, 0.65f, 0.5f, 1}});
    resources.Shoes = Pool("Shoes", {{0.1f, 0.1f, 0.1f, 1},
                                     {0.4f, 0.25f, 0.15f, 1},
                                     {0.9f, 0.9f, 0.9f, 1},
                                     {0.6f, 0.2f, 0.2f, 1},
                                     {0.25f, 0.3f, 0.5f, 1}});
    resources.Hair = Pool("Hair", HairColours());

    resources.characterImage.clear();
    for (int model = 0; model < kFaceModels; ++model)
        for (int hair = 0; hair < kHairColours; ++hair)
            resources.characterImage.push_back(Portrait(model, hair));
}

/*
 * Supplies the patients' materials and ID photos and stores them in the ResourceManager through
 * Dress. The figures and the photos draw on the same skin and hair colours, and a hair number
 * means the same colour in the material pool and in a portrait, so a photo can match its patient.
 * Portraits and the pox texture are handed over as painters that run later, so what they capture
 * is held by value. In a portrait the layers are painted from back to front, and their order
 * matters.
 */
#include "scene/art/PatientLooks.h"

#include <string>

#include "content/ResourceManager.h"
#include "engine/render/Texture.h"
#include "gameplay/PatientPalette.h"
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

// Keeps the order of the colours, so an index into the pool is an index into the list, and the
// number ends up in the material's name, as in "Pants3".
std::vector<MaterialPtr> Pool(const std::string& prefix, const std::vector<glm::vec4>& colors) {
    std::vector<MaterialPtr> pool;
    for (size_t i = 0; i < colors.size(); ++i)
        pool.push_back(Plain(prefix + std::to_string(i), colors[i]));
    return pool;
}

// The patients' own skin: a photo shows the face as the figure wears it when healthy.
const glm::vec4 kSkin{0.98f, 0.8f, 0.66f, 1.0f};
const glm::vec4 kPhotoBackground{0.78f, 0.86f, 0.92f, 1.0f};
const glm::vec4 kShirt{0.35f, 0.45f, 0.6f, 1.0f};
const glm::vec4 kEyes{0.15f, 0.15f, 0.2f, 1.0f};
const glm::vec4 kMouth{0.6f, 0.3f, 0.3f, 1.0f};
const glm::vec4 kLips{0.78f, 0.28f, 0.34f, 1.0f};

// Scales the colour and keeps the alpha. A factor of 0.82 takes the skin's red from 0.98 to about
// 0.8, enough for the nose to show on the face.
glm::vec4 Darker(const glm::vec4& colour, float by) {
    return {colour.x * by, colour.y * by, colour.z * by, colour.w};
}

// The four face shapes: round, long, wide, square-jawed.
void Face(PixelCanvas& c, int faceModel) {
    // Wraps larger model numbers round to the shapes there are; model 0 takes the default branch.
    // The number must not be negative.
    switch (faceModel % PatientLooks::kFaceModels) {
        case 1:
            // Two circles 0.1 apart merge into a face 0.46 high and 0.38 wide.
            c.Circle({0.5f, 0.44f}, 0.19f, kSkin);
            c.Circle({0.5f, 0.54f}, 0.17f, kSkin);
            break;
        case 2:
            c.Rect({0.27f, 0.3f}, {0.73f, 0.66f}, kSkin, 0.2f);
            break;
        case 3:
            c.Circle({0.5f, 0.44f}, 0.2f, kSkin);
            c.Rect({0.31f, 0.44f}, {0.69f, 0.7f}, kSkin, 0.08f);
            break;
        default:
            c.Circle({0.5f, 0.48f}, 0.22f, kSkin);
            break;
    }
}

void Features(PixelCanvas& c, int faceModel, const glm::vec4& hairColour, bool male) {
    c.Circle({0.42f, 0.48f}, 0.025f, kEyes);
    c.Circle({0.58f, 0.48f}, 0.025f, kEyes);
    // Brows in the hair colour: heavy on the long and square faces, fine on the others.
    float brow = faceModel % 2 == 1 ? 0.022f : 0.013f;
    c.Line({0.38f, 0.43f}, {0.46f, 0.425f}, brow, Darker(hairColour, 0.8f));
    c.Line({0.54f, 0.425f}, {0.62f, 0.43f}, brow, Darker(hairColour, 0.8f));
    c.Line({0.5f, 0.5f}, {0.49f, 0.56f}, 0.015f, Darker(kSkin, 0.82f));
    // Freckles, on the wide face only.
    if (faceModel % PatientLooks::kFaceModels == 2)
        for (float x : {0.37f, 0.4f, 0.6f, 0.63f})
            c.Circle({x, 0.55f}, 0.008f, Darker(kSkin, 0.75f));
    if (male)
        c.Line({0.45f, 0.61f}, {0.55f, 0.61f}, 0.02f, kMouth);
    else
        c.Rect({0.45f, 0.6f}, {0.55f, 0.63f}, kLips, 0.015f);
}

// Men wear it short, a cap over the crown; women's falls behind the face to the shoulders.
void HairBehind(PixelCanvas& c, const glm::vec4& hairColour, bool male) {
    // Wider than the widest face, 0.56 against 0.46, so hair remains visible on both sides once
    // the face is painted over it.
    if (!male) c.Rect({0.22f, 0.22f}, {0.78f, 0.82f}, hairColour, 0.2f);
}

void HairOnTop(PixelCanvas& c, int faceModel, const glm::vec4& hairColour, bool male) {
    // The wide face begins lower than the others, at 0.3 against about 0.25, so its hair is moved
    // down to match.
    float top = faceModel % PatientLooks::kFaceModels == 2 ? 0.31f : 0.26f;
    c.Circle({0.5f, top + 0.11f}, 0.21f, hairColour);
    // Paints skin back over the lower part of the hair circle. With top at 0.26 the circle spans
    // 0.16 to 0.58, and skin from 0.4 down leaves a cap above the forehead. This would also wipe
    // out the eyes at 0.48, which is why Features has to run after it.
    c.Rect({0.3f, top + 0.14f}, {0.7f, top + 0.4f}, kSkin, 0.1f);
    if (male) return;
    // A fringe over the forehead and the hair framing the cheeks.
    c.Rect({0.32f, top + 0.05f}, {0.68f, top + 0.14f}, hairColour, 0.05f);
    c.Rect({0.26f, top + 0.1f}, {0.32f, 0.72f}, hairColour, 0.03f);
    c.Rect({0.68f, top + 0.1f}, {0.74f, 0.72f}, hairColour, 0.03f);
}

// Red spots scattered over the skin, large enough to read on a patient across the road.
std::shared_ptr<engine::Texture> PoxSpots(const glm::vec4& skin) {
    return PixelCanvas::Later(128, [skin](PixelCanvas& c) {
        constexpr int kSpots = 26;
        c.Fill(skin);
        // A fixed seed puts the spots in the same places on every painting.
        uint32_t seed = 12345u;
        auto next = [&seed] {
            // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The top 24 bits
            // are kept, as many as a float holds exactly, so the result is at least 0 and always
            // below 1.
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < kSpots; ++i) {
            glm::vec2 at{next(), next()};
            // Gives radii from 0.035 up to 0.065 of the texture's width.
            float radius = 0.035f + 0.03f * next();
            // The pale rim is a third larger and goes first; the dark core then covers its middle.
            // A core of 0.05 gets a rim out to 0.0675.
            c.Circle(at, radius * 1.35f, {0.93f, 0.55f, 0.5f, 1.0f});
            c.Circle(at, radius, {0.82f, 0.16f, 0.16f, 1.0f});
        }
    });
}

}  // namespace

// The position in this list is the hair number, used by Portrait and by the Hair pool alike. Dress
// makes portraits for numbers below kHairColours, so that constant must not exceed the length of
// the list, and reordering changes both photos and figures.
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

engine::Sprite PatientLooks::Portrait(int faceModel, int hair, bool male) {
    engine::Sprite sprite;
    // Men's and women's photos differ in name by one letter: a man with face 2 and hair 3 is
    // "Portrait_m_2_3".
    sprite.name = std::string("Portrait_") + (male ? "m" : "f") + "_" + std::to_string(faceModel) + "_" +
                  std::to_string(hair);
    sprite.size = {float(kPortraitSize), float(kPortraitSize)};
    // Painted when an ID card first shows it: a stage shows a few of the photos, none before the menu.
    sprite.payload = PixelCanvas::Later(kPortraitSize, [faceModel, hair, male](PixelCanvas& c) {
        // The list is static, so the reference is still good whenever the painter runs. The hair
        // number is used unchecked and must be within the list.
        const glm::vec4& hairColour = HairColours()[size_t(hair)];
        c.Fill(kPhotoBackground);
        HairBehind(c, hairColour, male);
        // The shirt runs on to 1.2, below the picture, so only its upper rounded corners show, as
        // shoulders.
        c.Rect({0.18f, 0.8f}, {0.82f, 1.2f}, kShirt, 0.15f);
        // The neck overlaps the shirt at its lower end and the chin at its upper end; the face is
        // painted afterwards and covers the join.
        c.Rect({0.43f, 0.62f}, {0.57f, 0.84f}, kSkin);
        Face(c, faceModel);
        HairOnTop(c, faceModel, hairColour, male);
        Features(c, faceModel, hairColour, male);
    });
    return sprite;
}

void PatientLooks::Dress(ResourceManager& resources) {
    resources.normalMaterial = Plain("Skin", kSkin);
    // White, because the texture already has the skin colour painted in under the spots. The
    // coloured skins below work the other way: the material carries the colour and the texture
    // comes from SkinMarks.
    resources.chickenPoxMaterial = Plain("SkinPox", glm::vec4(1.0f));
    resources.chickenPoxMaterial->texture = PoxSpots(kSkin);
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
    // Built from the same list the portraits read, which keeps figure and photo in step.
    resources.Hair = Pool("Hair", HairColours());

    // Sized before the loops, since they write by index and not by appending. PortraitIndex alone
    // decides the slot, so the order of the loops does not matter, but it must give each
    // combination its own index below this size.
    resources.characterImage.assign(size_t(2 * kFaceModels * kHairColours), engine::Sprite{});
    for (bool male : {true, false})
        for (int model = 0; model < kFaceModels; ++model)
            for (int hair = 0; hair < kHairColours; ++hair)
                resources.characterImage[size_t(PatientPalette::PortraitIndex(model, hair, male))] =
                    Portrait(model, hair, male);
}

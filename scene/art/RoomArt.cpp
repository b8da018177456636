/*
 * Creates the room's meshes, named materials and page dot sprites in one go, in the constructor.
 * The three Add...Materials methods fill materials_ through Add and AddGlow, and Paint later looks
 * a material up by name. Materials are handed out as shared pointers, so pieces painted with the
 * same name share one material and a change to it shows on them all.
 */
#include "scene/art/RoomArt.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace {

using engine::Texture;

constexpr int kDotSize = 48;

// Splits 0xRRGGBB into channels of 0 to 1 with full alpha: 0xd9b382 becomes 217, 179 and 130 over
// 255, about (0.85, 0.70, 0.51).
glm::vec4 Rgb(int hex) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f,
            1.0f};
}

// A white disc, or only its rim, for the page dots; the images tint them.
engine::Sprite Dot(const std::string& name, bool filled) {
    // Starts with every byte at 255, so the colour is white throughout and the loop below writes
    // only alpha. Transparent pixels stay white too, which keeps dark fringes away when the sprite
    // is filtered.
    std::vector<uint8_t> rgba(size_t(kDotSize) * size_t(kDotSize) * 4, 255);
    // A radius of 22 in a 48-pixel picture leaves two pixels of margin, enough for the soft edge
    // to fade out before the border.
    float radius = kDotSize * 0.5f - 2.0f;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            float d = glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - glm::vec2(kDotSize * 0.5f));
            float outside = std::clamp(d - radius + 0.5f, 0.0f, 1.0f);
            // The hollow dot also fades out inwards around a distance of 16: alpha is 0 up to 15.5
            // from the centre and full from 16.5 to 21.5, then gone at 22.5. That leaves a rim six
            // pixels wide.
            float inside = filled ? 1.0f : std::clamp(d - (radius - 6.0f) + 0.5f, 0.0f, 1.0f);
            rgba[(size_t(y) * size_t(kDotSize) + size_t(x)) * 4 + 3] =
                uint8_t((1.0f - outside) * inside * 255.0f);
        }
    auto texture = Texture::FromPixels(kDotSize, kDotSize, std::move(rgba));
    texture->repeat = false;
    engine::Sprite sprite;
    sprite.name = name;
    sprite.size = glm::vec2(float(kDotSize));
    sprite.payload = texture;
    return sprite;
}

}  // namespace

RoomArt::RoomArt()
    : box_(engine::Mesh::Box()),
      cylinder_(engine::Mesh::Cylinder(0.5f, 1.0f, 20)),
      sphere_(engine::Mesh::Sphere(0.5f, 20, 12)),
      capsule_(engine::Mesh::Capsule(0.5f, 2.0f, 16, 6)),
      dotOff_(Dot("DotOff", false)),
      dotOn_(Dot("DotOn", true)) {
    // Held apart from materials_, so Has still reports false for a name that Paint answers with
    // this magenta.
    missing_ = std::make_shared<engine::Material>(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f));
    missing_->name = "Missing";
    AddFurnitureMaterials();
    AddSurfaceMaterials();
    AddDoctorMaterials();
}

// Uses find and not operator[], which would insert a null material for an unknown name. The
// returned reference points into this object, so copy the pointer if it has to outlive the
// RoomArt.
const RoomArt::MaterialPtr& RoomArt::Paint(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? missing_ : it->second;
}

void RoomArt::Add(const std::string& name, const glm::vec4& color, std::shared_ptr<engine::Texture> texture,
                  glm::vec2 tiling) {
    auto material = std::make_shared<engine::Material>(color, std::move(texture));
    material->name = name;
    material->tiling = tiling;
    // Adding a name a second time replaces the entry. Furniture, surfaces and the doctor share
    // this one map, so a new name must be unique across the three lists.
    materials_[name] = std::move(material);
}

void RoomArt::AddGlow(const std::string& name, const glm::vec4& color, const glm::vec3& emission) {
    // Add has to come first: it creates the entry, and operator[] on the next line would otherwise
    // yield a null pointer.
    Add(name, color);
    materials_[name]->emission = emission;
}

void RoomArt::AddFurnitureMaterials() {
    const glm::vec4 white(1.0f);
    // Patterned materials use white as their base colour and keep their own colours in the
    // texture. Plain ones carry the colour in the base and have no texture.
    Add("WoodLight", white, Texture::Stripes(Rgb(0xd9b382), Rgb(0xc9a06c), 6, true));
    Add("WoodDark", white, Texture::Stripes(Rgb(0x6b4429), Rgb(0x5a3720), 7, true));
    Add("WoodCherry", white, Texture::Stripes(Rgb(0x9c3d2c), Rgb(0x873222), 6, true));
    Add("Steel", Rgb(0x9aa3ad));
    Add("Chrome", Rgb(0xd7dde3));
    Add("Brass", Rgb(0xd4a640));
    Add("Black", Rgb(0x24262b));
    Add("White", Rgb(0xf4f5f7));
    Add("Mattress", Rgb(0xeee8dc));
    Add("Pillow", Rgb(0xfafafa));
    Add("BlanketBlue", white, Texture::Noise(Rgb(0x4a7fc1), Rgb(0x3f6fae), 6, 11));
    Add("BlanketPlaid", white, Texture::Checker(Rgb(0xc8372d), Rgb(0xf1e4d0), 6), glm::vec2(2.0f));
    Add("BlanketPurple", white, Texture::Stripes(Rgb(0x7b4fa6), Rgb(0xb497d6), 8));
    Add("Canopy", Rgb(0x5e3a86));
    // The only material here with a base alpha below 1, which is why it is spelled out and not
    // written with Rgb.
    Add("Glass", glm::vec4(0.75f, 0.9f, 1.0f, 0.45f));
    Add("Liquid", Rgb(0x4cc46a));
    Add("RedCross", Rgb(0xd8312f));
    Add("Paper", Rgb(0xf3ecd7));
    Add("BookRed", Rgb(0xb8322a));
    Add("BookBlue", Rgb(0x2f5d9e));
    Add("BookGreen", Rgb(0x3b8a4f));
    Add("BookYellow", Rgb(0xe2b23a));
    Add("Globe", white, Texture::Noise(Rgb(0x2f74c0), Rgb(0x59a552), 4, 5));
    AddGlow("Screen", Rgb(0x1c2c4a), {0.15f, 0.35f, 0.6f});
    AddGlow("Bulb", Rgb(0xfff3c4), {0.9f, 0.8f, 0.45f});
    AddGlow("Lantern", Rgb(0xd9452f), {0.6f, 0.2f, 0.1f});
    Add("PosterHealth", white, Texture::Stripes(Rgb(0x3fa66a), Rgb(0xf2f7f2), 5, true));
    Add("PosterArt", white, Texture::Checker(Rgb(0x2d7dd2), Rgb(0xf7c548), 4));
    Add("PosterSunset", white, Texture::Gradient(Rgb(0xf6a04d), Rgb(0x6c3a8e)));
    Add("CarpetGrey", white, Texture::Noise(Rgb(0x8d939b), Rgb(0x757b83), 12, 3), glm::vec2(2.0f));
    Add("CarpetRed", Rgb(0xb23a3a));
    Add("CarpetCream", Rgb(0xeedfc0));
    Add("CarpetTeal", white, Texture::Stripes(Rgb(0x1f8a8a), Rgb(0xe9e2c9), 10));
    Add("CarpetBorder", Rgb(0x155e5e));
}

void RoomArt::AddSurfaceMaterials() {
    const glm::vec4 white(1.0f);
    // Names come from the header's arrays, so the index is the variant: code that paints with
    // kFloors[1] gets the checkered tiles below. Reordering an array without these lines would
    // pair a name with another look.
    Add(kWallpapers[0], white, Texture::Stripes(Rgb(0xbfe3d0), Rgb(0xeef7f1), 8), glm::vec2(3.0f, 1.0f));
    Add(kWallpapers[1], white, Texture::Checker(Rgb(0xe3d2b0), Rgb(0xf4ead6), 8), glm::vec2(3.0f, 2.0f));
    Add(kWallpapers[2], white, Texture::Gradient(Rgb(0xf3f8fd), Rgb(0x7fb2e5)));
    Add(kFloors[0], white, Texture::Stripes(Rgb(0xa8764a), Rgb(0x8e5f37), 8, true), glm::vec2(2.0f));
    Add(kFloors[1], white, Texture::Checker(Rgb(0x2b2d33), Rgb(0xeeeeee), 8), glm::vec2(2.0f));
    Add(kFloors[2], white, Texture::Noise(Rgb(0xe8e8e6), Rgb(0xb9bcc2), 10, 21), glm::vec2(2.0f));
    Add(kCeilings[0], Rgb(0xf7f7f2));
    Add(kCeilings[1], white, Texture::Checker(Rgb(0xd6d9de), Rgb(0xf4f5f7), 6), glm::vec2(2.0f));
    Add(kCeilings[2], white, Texture::Noise(Rgb(0x1d2a4f), Rgb(0x3a4f8a), 14, 8), glm::vec2(2.0f));
}

void RoomArt::AddDoctorMaterials() {
    Add("Coat", Rgb(0xf5f7fa));
    Add("Scrubs", Rgb(0x2e8c8c));
    Add("Skin", Rgb(0xf0c8a0));
    Add("Hair", Rgb(0x3a2a20));
    Add("Shoe", Rgb(0x2a2a2e));
    Add("Grip", Rgb(0x2f6fd0));
}

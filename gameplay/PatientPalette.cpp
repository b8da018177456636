/*
 * Supplies skins, outfit colours, names and portraits, taking them from the content registry where
 * it has them and from built-in sets otherwise. The registry may be null in each lookup. The
 * built-in sets are made on first use and then shared, so a change to one of their materials shows
 * wherever it is worn. Portrait numbers join face model, hair and sex: PortraitIndex packs them
 * and BuiltInPortrait takes them apart again.
 */
#include "gameplay/PatientPalette.h"

#include <array>

#include "content/ResourceManager.h"
#include "engine/render/Texture.h"

namespace {

using MaterialPtr = PatientPalette::MaterialPtr;
using Pool = PatientPalette::Pool;

MaterialPtr Plain(const char* name, glm::vec4 color) {
    auto material = std::make_shared<engine::Material>(color);
    material->name = name;
    return material;
}

glm::vec4 Rgb(int r, int g, int b) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, 1.0f};
}

// Skin uses the enum value as the index here, so the order has to follow the numbering of
// SKINCOLOR. Entry 0 is also the fallback and the base tone of the built-in portraits.
const std::array<MaterialPtr, 5>& BuiltInSkins() {
    static const std::array<MaterialPtr, 5> skins = {
        Plain("normalMaterial", Rgb(236, 188, 150)), Plain("chickenPoxMaterial", Rgb(236, 150, 140)),
        Plain("greenMaterial", Rgb(140, 196, 110)),  Plain("blueMaterial", Rgb(120, 160, 220)),
        Plain("yellowMaterial", Rgb(230, 210, 90)),
    };
    return skins;
}

Pool Colours(const char* name, std::initializer_list<glm::vec4> colours) {
    Pool pool;
    for (const glm::vec4& colour : colours)
        pool.push_back(Plain(name, colour));
    return pool;
}

const Pool& BuiltIn(PatientPalette::Outfit outfit) {
    using Outfit = PatientPalette::Outfit;
    static const Pool primary = Colours(
        "clothPrimary",
        {Rgb(52, 101, 164), Rgb(204, 72, 63), Rgb(76, 153, 94), Rgb(230, 178, 60), Rgb(140, 90, 170)});
    static const Pool secondary = Colours(
        "clothSecondary", {Rgb(240, 240, 235), Rgb(60, 60, 70), Rgb(170, 200, 230), Rgb(220, 120, 150)});
    static const Pool pants =
        Colours("Pants", {Rgb(40, 50, 80), Rgb(90, 70, 50), Rgb(60, 60, 60), Rgb(120, 130, 140)});
    // Six hair colours, matching the six portraits of each face model.
    static const Pool hair = Colours("Hair", {Rgb(30, 25, 20), Rgb(90, 60, 35), Rgb(160, 110, 60),
                                              Rgb(220, 190, 120), Rgb(150, 60, 40), Rgb(170, 170, 170)});
    static const Pool shoes = Colours("Shoes", {Rgb(25, 25, 25), Rgb(110, 70, 40), Rgb(230, 230, 230)});
    switch (outfit) {
        case Outfit::ClothPrimary:
            return primary;
        case Outfit::ClothSecondary:
            return secondary;
        case Outfit::Pants:
            return pants;
        case Outfit::Hair:
            return hair;
        case Outfit::Shoes:
            // Shoes leaves the switch so that the return below also covers a value outside the
            // enum, and the function always has a pool to give.
            break;
    }
    return shoes;
}

const Pool* Registered(const ResourceManager& registry, PatientPalette::Outfit outfit) {
    using Outfit = PatientPalette::Outfit;
    switch (outfit) {
        case Outfit::ClothPrimary:
            return &registry.clothPrimary;
        case Outfit::ClothSecondary:
            return &registry.clothSecondary;
        case Outfit::Pants:
            return &registry.Pants;
        case Outfit::Hair:
            return &registry.Hair;
        case Outfit::Shoes:
            break;
    }
    return &registry.Shoes;
}

// The result is null when the content left that material unset; Skin then turns to its built-in
// one.
MaterialPtr RegisteredSkin(const ResourceManager& registry, Enums::SKINCOLOR skin) {
    switch (skin) {
        case Enums::SKINCOLOR::SKIN_POX:
            return registry.chickenPoxMaterial;
        case Enums::SKINCOLOR::SKIN_GREEN:
            return registry.greenMaterial;
        case Enums::SKINCOLOR::SKIN_BLUE:
            return registry.blueMaterial;
        case Enums::SKINCOLOR::SKIN_HEPATITIS:
            return registry.yellowMaterial;
        case Enums::SKINCOLOR::NONE:
            break;
    }
    return registry.normalMaterial;
}

// A portrait as two bands: the hair colour over the skin, enough to tell patients apart on the card.
std::optional<engine::Sprite> BuiltInPortrait(int index) {
    // Undoes PortraitIndex: with six portraits to a model, 15 gives hair 3 of model 2.
    const Pool& hair = BuiltIn(PatientPalette::Outfit::Hair);
    int hairIndex = index % PatientPalette::kPortraitsPerModel;
    int model = index / PatientPalette::kPortraitsPerModel;
    // Checks the hair against the pool as well, so a larger kPortraitsPerModel gives no portrait
    // instead of reading past the colours.
    if (index < 0 || size_t(hairIndex) >= hair.size()) return std::nullopt;
    // Each model is 6% darker than the one before, in a cycle of four: 1.0, 0.94, 0.88, 0.82. The
    // factor scales alpha too, which is why the next line sets it back to 1.
    glm::vec4 skin = BuiltInSkins()[0]->color * (1.0f - 0.06f * float(model % 4));
    skin.w = 1.0f;
    engine::Sprite sprite;
    sprite.name = "Portrait" + std::to_string(index);
    sprite.size = {64.0f, 64.0f};
    sprite.payload = engine::Texture::Gradient(hair[size_t(hairIndex)]->color, skin);
    return sprite;
}

}  // namespace

// Falls back twice: from an unset registry material to the built-in skin, and from a value beyond
// the built-in list to the normal one.
MaterialPtr PatientPalette::Skin(const ResourceManager* registry, Enums::SKINCOLOR skin) {
    if (registry)
        if (MaterialPtr material = RegisteredSkin(*registry, skin)) return material;
    auto index = size_t(skin);
    return index < BuiltInSkins().size() ? BuiltInSkins()[index] : BuiltInSkins()[0];
}

// An empty registry pool counts as missing, so callers get at least one colour to pick from. The
// reference points into the registry or a static pool; nothing is copied.
const Pool& PatientPalette::Outfits(const ResourceManager* registry, Outfit outfit) {
    if (registry)
        if (const Pool* pool = Registered(*registry, outfit); pool && !pool->empty()) return *pool;
    return BuiltIn(outfit);
}

const std::vector<std::string>& PatientPalette::Names(const ResourceManager* registry, bool male) {
    static const std::vector<std::string> men = {"Adam",   "Budi", "Carlos", "Dimas", "Eko",   "Farid",
                                                 "Gilang", "Hugo", "Ivan",   "Joko",  "Kevin", "Leon"};
    static const std::vector<std::string> women = {"Ayu",   "Bella", "Citra", "Dewi",  "Elena",  "Fitri",
                                                   "Grace", "Hana",  "Intan", "Julia", "Kirana", "Lina"};
    // Same rule as for the outfits, decided for each sex alone: content with only male names still
    // gets the built-in female ones.
    if (registry) {
        const auto& pool = male ? registry->charNameMale : registry->charNameFemale;
        if (!pool.empty()) return pool;
    }
    return male ? men : women;
}

// Men's portraits come first, model by model, and women's follow after kFaceModels blocks. With
// six to a model, a man with model 2 and hair 3 gets 15. Hair must stay below kPortraitsPerModel,
// or the number runs into the next model.
int PatientPalette::PortraitIndex(int faceModel, int hair, bool male) {
    return hair + kPortraitsPerModel * (faceModel + (male ? 0 : kFaceModels));
}

std::optional<engine::Sprite> PatientPalette::Portrait(const ResourceManager* registry, int index) {
    // Once the registry has images it alone decides: an index outside its list gives no portrait,
    // not a built-in one, so the two kinds never mix.
    if (registry && !registry->characterImage.empty()) {
        if (index < 0 || size_t(index) >= registry->characterImage.size()) return std::nullopt;
        return registry->characterImage[size_t(index)];
    }
    return BuiltInPortrait(index);
}

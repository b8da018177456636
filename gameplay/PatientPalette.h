#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

class ResourceManager;

// Where a patient's looks come from: the resource registry's skins, outfit pools, portraits and name
// pools when the scene has configured them, and otherwise a plain built-in set, so that patients in a
// scene without art still show their skin colour, wear clothes and carry a name on their card.
class PatientPalette {
  public:
    using MaterialPtr = std::shared_ptr<engine::Material>;
    using Pool = std::vector<MaterialPtr>;
    enum class Outfit { ClothPrimary, ClothSecondary, Pants, Hair, Shoes };

    PatientPalette() = delete;

    static MaterialPtr Skin(const ResourceManager* registry, Enums::SKINCOLOR skin);
    static const Pool& Outfits(const ResourceManager* registry, Outfit outfit);
    static const std::vector<std::string>& Names(const ResourceManager* registry, bool male);
    // Portrait `index` (hair index + six per face model), or none past the end of the list.
    static std::optional<engine::Sprite> Portrait(const ResourceManager* registry, int index);

    static constexpr int kPortraitsPerModel = 6;
    // Face models per gender; a stage's patients are numbered 0 to 3 within their gender.
    static constexpr int kFaceModels = 4;

    // The photo of face model `faceModel` with hair colour `hair`: the men's models come first in the
    // registry, then the women's, so a card always shows its bearer's gender, face and hair.
    static int PortraitIndex(int faceModel, int hair, bool male);
};

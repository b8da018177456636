#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "gameplay/PatientPalette.h"

class ResourceManager;

// The patients' skins, outfit pools and ID photos. The photos are laid out six to a face model, one
// per hair colour in the order of the hair pool, men's face models before women's
// (PatientPalette::PortraitIndex).
class PatientLooks {
  public:
    static constexpr int kFaceModels = PatientPalette::kFaceModels;
    static constexpr int kHairColours = 6;

    PatientLooks() = delete;

    static const std::vector<glm::vec4>& HairColours();
    static engine::Sprite Portrait(int faceModel, int hair, bool male);
    // Fills the registry's skin materials, outfit pools and photos.
    static void Dress(ResourceManager& resources);
};

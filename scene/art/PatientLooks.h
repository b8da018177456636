#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

class ResourceManager;

// The patients' skins, outfit pools and ID photos. The photos are laid out six to a face model, one
// per hair colour in the order of the hair pool, so a patient with hair h and face model m shows photo
// h + 6 × m.
class PatientLooks {
  public:
    static constexpr int kFaceModels = 4;
    static constexpr int kHairColours = 6;

    PatientLooks() = delete;

    static const std::vector<glm::vec4>& HairColours();
    static engine::Sprite Portrait(int faceModel, int hair);
    // Fills the registry's skin materials, outfit pools and photos.
    static void Dress(ResourceManager& resources);
};

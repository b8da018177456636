#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/Enums.h"
#include "core/SingletonComponent.h"
#include "engine/render/Material.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

// The shared art the rest of the game draws from: rule icons by STATUS name, patient skins, outfits,
// portraits and first names, the two main-menu poses and the two environment looks. Everything public
// is configured where the scene is built; the component only looks things up and switches looks.
class ResourceManager : public SingletonComponent<ResourceManager> {
  public:
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // Rule icons; each sprite's name is the name of a STATUS member, e.g. "STAT_WEARING_MASK".
    std::vector<engine::Sprite> iconSpriteGarage;

    // The environment instance now in the scene.
    engine::Ref<engine::Object> environment;
    // Per environment look (0 and 1): the light colour and the camera background.
    std::vector<glm::vec3> directLight;
    std::vector<glm::vec4> cameraBG;
    // A second camera whose background follows the look (the game manager's menu camera is the first).
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Light> dirLight;

    // Patient skins for SKINCOLOR NONE, SKIN_POX, SKIN_HEPATITIS, SKIN_BLUE and SKIN_GREEN.
    MaterialPtr normalMaterial;
    MaterialPtr chickenPoxMaterial;
    MaterialPtr yellowMaterial;
    MaterialPtr blueMaterial;
    MaterialPtr greenMaterial;

    // Outfit pools a patient draws from at random.
    std::vector<MaterialPtr> clothPrimary;
    std::vector<MaterialPtr> clothSecondary;
    std::vector<MaterialPtr> Hair;
    std::vector<MaterialPtr> Pants;
    std::vector<MaterialPtr> Shoes;

    // Portraits, six to a face model, one per hair colour: the four men's face models first, then the
    // four women's (PatientPalette::PortraitIndex says which entry a patient shows).
    static constexpr int kPortraitsPerModel = 6;
    std::vector<engine::Sprite> characterImage;

    std::vector<std::string> charNameFemale;
    std::vector<std::string> charNameMale;

    // The icon whose name is the status member's name; none when no icon has that name.
    std::optional<engine::Sprite> StatusIcon(Enums::STATUS status) const;
    // Replaces the scenery with the look of the current virus and recolours sky and light.
    void ChangingEnvironment();
    // Every third call moves the menu camera and doctor to the other pose, starting with pose 1.
    void ChangeMainMenuScene();

    int TotalCharNameMale() const;
    int TotalCharNameFemale() const;

    // The look the current virus calls for: 0 for even virus numbers, 1 for odd ones.
    static int EnvironmentLook(int unlockableDisease);
    static std::string EnvironmentPath(int look);

    struct Pose {
        glm::vec3 cameraPosition;
        glm::vec3 cameraEuler;
        glm::vec3 doctorPosition;
        glm::vec3 doctorEuler;
    };
    static const std::array<Pose, 2>& MenuPoses();

  protected:
    void Start() override;

  private:
    // What the component reads from its configuration when it first starts. Also done on first use,
    // so a manager reached in the frame it was made already answers from its configuration.
    void Prepare() const;
    void ApplyLook(int look);
    void ApplyPose(int pose);

    mutable std::unordered_map<std::string, engine::Sprite> loadedSprites_;
    int counter_ = 0;
    int currentScene_ = 1;
    mutable int totalCharNameMale_ = 0;
    mutable int totalCharNameFemale_ = 0;
    mutable bool prepared_ = false;
};

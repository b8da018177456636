#include "app/DemoScene.h"

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"

using namespace engine;

namespace {

// Turns its object at a steady rate on game time, so a window shows the loop is alive.
class Spin : public Component {
  public:
    explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}

  protected:
    void Update() override { transform().Rotate({0, speed_ * float(world().time().deltaTime), 0}); }

  private:
    float speed_;
};

Object& AddShape(World& world, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const glm::vec3& position) {
    Object& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

void BuildStage(World& world, int variant) {
    glm::vec4 warm{0.95f, 0.55f, 0.3f, 1}, cool{0.3f, 0.6f, 0.95f, 1};
    glm::vec4 first = variant == 0 ? warm : cool, second = variant == 0 ? cool : warm;

    auto floor = std::make_shared<Material>(
        glm::vec4(1.0f), Texture::Checker({0.85f, 0.85f, 0.8f, 1}, {0.55f, 0.6f, 0.62f, 1}, 8, 128));
    floor->tiling = {2, 2};
    AddShape(world, "Floor", Mesh::Plane(12, 12, 4), floor, {0, 0, 0});

    auto stripes = std::make_shared<Material>(glm::vec4(1.0f), Texture::Stripes(first, {1, 1, 1, 1}, 4));
    Object& box = AddShape(world, "Crate", Mesh::Box({1.4f, 1.4f, 1.4f}), stripes, {-1.6f, 0.7f, 1.0f});
    box.AddComponent<Spin>(30.0f);

    auto noise =
        std::make_shared<Material>(glm::vec4(1.0f), Texture::Noise(second, {0.1f, 0.1f, 0.2f, 1}, 6, 3));
    AddShape(world, "Ball", Mesh::Sphere(0.8f, 32, 20), noise, {1.5f, 0.8f, 0.6f});

    auto plain = std::make_shared<Material>(glm::vec4(0.45f, 0.8f, 0.45f, 1));
    AddShape(world, "Pill", Mesh::Capsule(0.35f, 1.6f), plain, {0.0f, 0.8f, 2.6f});
    auto metal = std::make_shared<Material>(glm::vec4(0.75f, 0.75f, 0.8f, 1));
    AddShape(world, "Post", Mesh::Cylinder(0.25f, 2.2f), metal, {2.8f, 1.1f, 3.2f});
    auto glass = std::make_shared<Material>(glm::vec4(0.6f, 0.9f, 1.0f, 0.45f));
    AddShape(world, "Pane", Mesh::Quad(1.6f, 1.2f), glass, {-0.2f, 0.9f, -0.6f});

    Object& fountain = world.CreateObject("Fountain");
    fountain.transform().SetPosition({0.2f, 0.2f, 0.8f});
    auto& sparks = fountain.AddComponent<ParticleEmitter>(9);
    sparks.rate = 60;
    sparks.lifetime = 1.4f;
    sparks.velocity = {0, 4.0f, 0};
    sparks.velocityJitter = 1.2f;
    sparks.startSize = 0.18f;
    sparks.endSize = 0.05f;
    sparks.startColor = {1.0f, 0.9f, 0.4f, 1};
    sparks.endColor = {1.0f, 0.3f, 0.1f, 0};
}

}  // namespace

void BuildDemoScene(World& world, int variant) {
    RenderSettings& settings = world.Get<RenderSettings>();
    settings.ambientColor = {0.32f, 0.34f, 0.4f};

    Object& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 55;
    camera.backgroundColor =
        variant == 0 ? glm::vec4(0.16f, 0.2f, 0.3f, 1) : glm::vec4(0.3f, 0.16f, 0.22f, 1);
    cameraObject.transform().SetPosition(variant == 0 ? glm::vec3(0, 5.5f, -7.5f) : glm::vec3(6, 4, -5));
    cameraObject.transform().LookAt({0, 0.8f, 1});

    Object& sun = world.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.0f;
    sun.transform().SetEulerAngles({50, -30, 0});

    BuildStage(world, variant);
}

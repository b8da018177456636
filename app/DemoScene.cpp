/*
 * Builds a small lit stage with a user interface laid over it. BuildDemoScene sets the ambient
 * light, camera and sun, then hands over to BuildStage for the shapes and fountain and to
 * BuildOverlay for the canvas. Afterwards the scene runs by itself: Spin, Orbit and Sweep change
 * their own objects in Update, and a button listener looks up the fountain's emitter in the world.
 * The variant is only ever compared with 0, so any other value gives the second look.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Turns its object at a steady rate on game time, so a window shows the loop is alive.
class Spin : public Component {
  public:
    explicit Spin(float degreesPerSecond) : speed_(degreesPerSecond) {}

  protected:
    // Scaling by the frame's game time keeps the speed independent of the frame rate: at 30
    // degrees per second, a frame of 0.02 s turns the object by 0.6 degrees about y.
    void Update() override { transform().Rotate({0, speed_ * float(world().time().deltaTime), 0}); }

  private:
    float speed_;
};

// The mesh and material are taken by value and moved on, so a caller passing a named material
// keeps its own share of it. The object is returned for further components, as the crate's Spin.
Object& AddShape(World& world, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, const glm::vec3& position) {
    Object& o = world.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

void BuildStage(World& world, int variant) {
    glm::vec4 warm{0.95f, 0.55f, 0.3f, 1}, cool{0.3f, 0.6f, 0.95f, 1};
    // Variant 0 gives the crate warm stripes and the ball cool noise; otherwise the two colours
    // trade places.
    glm::vec4 first = variant == 0 ? warm : cool, second = variant == 0 ? cool : warm;

    auto floor = std::make_shared<Material>(
        glm::vec4(1.0f), Texture::Checker({0.85f, 0.85f, 0.8f, 1}, {0.55f, 0.6f, 0.62f, 1}, 8, 128));
    floor->tiling = {2, 2};
    AddShape(world, "Floor", Mesh::Plane(12, 12, 4), floor, {0, 0, 0});

    auto stripes = std::make_shared<Material>(glm::vec4(1.0f), Texture::Stripes(first, {1, 1, 1, 1}, 4));
    // A shape standing on the floor has a y of half its height: 1.4 / 2 = 0.7 here, 1.6 / 2 = 0.8
    // for the pill, 2.2 / 2 = 1.1 for the post. Change size and position together, or it sinks
    // into the floor or hovers.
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
    // The alpha ends at 0, so a spark fades out while it shrinks instead of vanishing at full
    // strength.
    sparks.endColor = {1.0f, 0.3f, 0.1f, 0};
}

// Drags orbit the camera round the stage: the horizontal pointer axis turns it about the vertical.
class Orbit : public Component {
  public:
    explicit Orbit(glm::vec3 target) : target_(target) {}

  protected:
    // Rotates the offset from the target, not the camera itself, so height and distance stay the
    // same. From (0, 5.5, -7.5) with the target at (0, 0.8, 1) the offset is (0, 4.7, -8.5); a
    // turn of 90 degrees makes it (-8.5, 4.7, 0) and puts the camera at (-8.5, 5.5, 1). LookAt
    // must follow the move, or the view would slide off the stage.
    void Update() override {
        Input& input = world().Get<Input>();
        if (!input.pointerHeld()) return;
        float degrees = input.GetAxis("Mouse X") * 4.0f;
        if (degrees == 0.0f) return;
        glm::vec3 offset = transform().position() - target_;
        glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
        transform().SetPosition(target_ + turn * offset);
        transform().LookAt(target_);
    }

  private:
    glm::vec3 target_;
};

// Sweeps a filled image round and round, like a countdown.
class Sweep : public Component {
  protected:
    // One sweep takes four seconds of game time: at 6 s, 6 * 0.25 = 1.5 and the remainder 0.5
    // shows half the image. An object without an Image is left alone.
    void Update() override {
        if (auto* image = GetComponent<Image>())
            image->SetFillAmount(float(std::fmod(world().time().time * 0.25, 1.0)));
    }
};

// A short falling blip, synthesised: the demo's only sound.
ClipPtr Blip() {
    constexpr int kRate = 44100;
    // An eighth of a second; the integer division gives 5512 samples.
    std::vector<float> samples(kRate / 8);
    double phase = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        double t = double(i) / kRate;
        // The pitch falls from 880 Hz to 880 - 2400 * 0.125 = 580 Hz. The phase is summed step by
        // step because the pitch changes: multiplying the current pitch by the time would make the
        // tone fall twice as fast, to 280 Hz.
        phase += 2 * 3.14159265358979 * (880.0 - 2400.0 * t) / kRate;
        // The volume runs in a straight line from 0.4 to almost 0 at the last sample, so the sound
        // does not end in a click. The factor 8 matches the length of an eighth of a second;
        // change both together.
        samples[i] = float(std::sin(phase) * 0.4 * (1.0 - t * 8.0));
    }
    return std::make_shared<AudioClip>("blip", kRate, 1, std::move(samples));
}

Object& AddWidget(World& world, Object& parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size) {
    Object& o = world.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Place(anchor, position, size);
    return o;
}

Text& AddLabel(Object& o, const std::string& text, float size, Text::Alignment alignment) {
    Text& label = o.AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(alignment);
    return label;
}

// Widgets are nested under the canvas, and each is placed relative to its parent: the title and
// subtitle go with the panel, the fill with the bar and the caption with the button. Moving a
// parent therefore needs no change to its children.
void BuildOverlay(World& world, int variant) {
    Object& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    Object& panel = AddWidget(world, canvasObject, "Panel", {0.5f, 1.0f}, {0, -190}, {960, 300});
    panel.AddComponent<Image>().SetColor(Color(0.08f, 0.1f, 0.16f, 0.78f));
    Object& title = AddWidget(world, panel, "Title", {0.5f, 0.5f}, {0, 50}, {900, 110});
    AddLabel(title, variant == 0 ? "<b>Checkpoint</b>" : "<b><color=#ffcc44>Checkpoint</color></b>", 84,
             Text::Alignment::MiddleCenter);
    Object& line = AddWidget(world, panel, "Subtitle", {0.5f, 0.5f}, {0, -70}, {900, 100});
    AddLabel(line, "Next patient: <color=#7fe08a>healthy</color>, <size=36>temperature 36.6 °C</size>", 44,
             Text::Alignment::MiddleCenter)
        .SetColor(Color(0.9f, 0.92f, 1.0f, 1));

    Object& bar = AddWidget(world, canvasObject, "Bar", {0.5f, 0.0f}, {-120, 160}, {700, 56});
    bar.AddComponent<Image>().SetColor(Color(0, 0, 0, 0.5f));
    // Centred in the 700 by 56 bar, the 680 by 40 fill leaves a border of 10 at each end and 8
    // above and below.
    Object& fill = AddWidget(world, bar, "Fill", {0.5f, 0.5f}, {0, 0}, {680, 40});
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.SetColor(Color(0.35f, 0.85f, 0.45f, 1));
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillMethod(Image::FillMethod::Horizontal);
    fillImage.SetFillAmount(variant == 0 ? 0.7f : 0.3f);

    Object& clock = AddWidget(world, canvasObject, "Timer", {0.5f, 0.0f}, {380, 160}, {130, 130});
    // No fill amount is set here, since Sweep overwrites it on every update.
    Image& pie = clock.AddComponent<Image>();
    pie.SetColor(Color(1.0f, 0.75f, 0.25f, 0.95f));
    pie.SetType(Image::Type::Filled);
    pie.SetFillMethod(Image::FillMethod::Radial360);
    pie.SetFillOrigin(Image::FillOrigin::Top);
    pie.SetSprite(
        Sprite{"Checker", {64, 64}, Texture::Checker({1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}, 4), {}, 1});
    clock.AddComponent<Sweep>();

    // A tap on the button turns the fountain off and on: the pointer reaches the UI.
    world.Get<EventSystem>();
    Object& toggle = AddWidget(world, canvasObject, "SparksButton", {0.5f, 0.0f}, {0, 300}, {420, 110});
    toggle.AddComponent<Image>().SetColor(Color(0.2f, 0.45f, 0.85f, 0.95f));
    Object& caption = AddWidget(world, toggle, "Caption", {0.5f, 0.5f}, {0, 0}, {400, 100});
    Text& label = AddLabel(caption, "Sparks: on", 48, Text::Alignment::MiddleCenter);
    Button& button = toggle.AddComponent<Button>();
    // The listener outlives this function, so it holds Refs to the label and the speaker and tests
    // each for null at every press, rather than keeping the local references.
    Ref<Text> labelRef(&label);
    Ref<AudioSource> speaker(&toggle.AddComponent<AudioSource>());
    // The world is captured by reference and must outlive the button. The blip is synthesised
    // once, here, and shared by every press. It plays before the search for the emitter, so a
    // press is heard even when there is no fountain to switch.
    button.onClick.AddListener([&world, labelRef, speaker, blip = Blip()] {
        if (AudioSource* s = speaker.get()) s->PlayOneShot(blip);
        auto* sparks = world.FindFirst<ParticleEmitter>();
        if (!sparks) return;
        if (sparks->isEmitting())
            sparks->Stop();
        else
            sparks->Play();
        // The caption is read back from the emitter after the change, so it shows the state
        // reached and not the one asked for.
        if (Text* text = labelRef.get()) text->SetText(sparks->isEmitting() ? "Sparks: on" : "Sparks: off");
    });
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
    // The orbit's target repeats the LookAt point above. If the two differed, the view would jump
    // at the first drag.
    cameraObject.AddComponent<Orbit>(glm::vec3(0, 0.8f, 1));

    Object& sun = world.CreateObject("Sun");
    auto& light = sun.AddComponent<Light>();
    light.intensity = 1.0f;
    sun.transform().SetEulerAngles({50, -30, 0});

    BuildStage(world, variant);
    BuildOverlay(world, variant);
}

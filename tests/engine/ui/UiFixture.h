#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SimulatedTouch.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A world with a half-size portrait screen (540×960 pixels, so one canvas unit is half a pixel: a
// test mixing up pixels and canvas units misses its target), the event system and one canvas.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        input.SetScreenSize(540, 960);
        canvasObject.AddComponent<RectTransform>();
        canvas = &canvasObject.AddComponent<Canvas>();
    }

    // A fixed-size UI object centred at `center` (canvas units from the canvas's lower left corner)
    // when its parent is the canvas.
    Object& Widget(const std::string& name, glm::vec2 center, glm::vec2 size, Object* parent = nullptr) {
        Object& o = world.CreateObject(name, parent ? parent : &canvasObject);
        o.AddComponent<RectTransform>().Place({0, 0}, center, size);
        return o;
    }

    Image& Picture(const std::string& name, glm::vec2 center, glm::vec2 size, Object* parent = nullptr) {
        return Widget(name, center, size, parent).AddComponent<Image>();
    }

    // A button with its image; `clicks` counts its onClick.
    Button& ClickCounter(const std::string& name, glm::vec2 center, glm::vec2 size, int& clicks,
                         Object* parent = nullptr) {
        Image& image = Picture(name, center, size, parent);
        Button& button = image.object().AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    // A full-canvas raycast image placed last, on top of everything made so far.
    Image& Blocker(Object* parent = nullptr) {
        Object& o = world.CreateObject("Blocker", parent ? parent : &canvasObject);
        o.AddComponent<RectTransform>().FillParent();
        Image& image = o.AddComponent<Image>();
        image.SetColor(Color::Clear());
        return image;
    }

    glm::vec2 ToScreen(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
    void TapCanvas(glm::vec2 canvasPoint) { finger.Tap(ToScreen(canvasPoint)); }

    World world;
    Input& input = world.Get<Input>();
    EventSystem& events = world.Get<EventSystem>();
    Object& canvasObject = world.CreateObject("Canvas");
    Canvas* canvas = nullptr;
    SimulatedTouch finger{world};
};

}  // namespace engine::testing

#pragma once

namespace engine {

// The drawable surface in pixels and how dense its pixels are. Headless runs get a portrait phone.
struct Screen {
    int width = 1080;
    int height = 1920;
    float dpi = 160.0f;

    bool operator==(const Screen&) const = default;
};

}  // namespace engine

#include "engine/render/Cameras.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"

namespace engine {

namespace {

// A camera whose object is on its way out draws no more from the moment its destroy is asked.
bool Draws(const Camera& camera) {
    return !camera.object().destroyed();
}

bool DrawsBefore(const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->object().id() < b->object().id();
}

}  // namespace

std::vector<Camera*> Cameras::Drawing() const {
    std::vector<Camera*> drawing;
    for (Camera* camera : enabled_)
        if (Draws(*camera)) drawing.push_back(camera);
    std::sort(drawing.begin(), drawing.end(), DrawsBefore);
    return drawing;
}

Camera* Cameras::Front() const {
    Camera* front = nullptr;
    for (Camera* camera : enabled_)
        if (Draws(*camera) && (!front || DrawsBefore(front, camera))) front = camera;
    return front;
}

void Cameras::Add(Camera& camera) {
    if (std::find(enabled_.begin(), enabled_.end(), &camera) == enabled_.end()) enabled_.push_back(&camera);
}

void Cameras::Remove(Camera& camera) {
    std::erase(enabled_, &camera);
}

}  // namespace engine

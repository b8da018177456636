#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"
#include "engine/scene/Object.h"

// Turns a resource path into a live object without blocking the main loop. Every load is a routine
// that does nothing until it is started or awaited; it polls the engine's request once per fixed step
// and calls back exactly once, at the earliest one fixed step after completion (even when the asset
// was already in memory), with the result or with none after a warning. A routine stopped before
// then never calls back.
class PreLoader : public engine::Component {
  public:
    using ObjectCallback = std::function<void(engine::Object* instance)>;
    using TemplateCallback = std::function<void(std::shared_ptr<const engine::Template> prefab)>;
    using ClipCallback = std::function<void(engine::ClipPtr clip)>;

    // A fresh instance at the scene root, or under `parent` keeping the template's local placement.
    // With `active`, the instance's active flag is set after the callback has returned.
    static engine::Routine Load(std::string path, ObjectCallback act);
    static engine::Routine Load(std::string path, ObjectCallback act, engine::Transform* parent);
    static engine::Routine Load(std::string path, ObjectCallback act, bool active);
    static engine::Routine Load(std::string path, ObjectCallback act, engine::Transform* parent, bool active);
    // The template itself; no instance is made.
    static engine::Routine LoadRaw(std::string path, TemplateCallback act);
    static engine::Routine LoadAudio(std::string path, ClipCallback act);

    template <class T>
    static T* Get(const engine::Object* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    // "This Path: <path> may not be found, therefore return null".
    static std::string MissingText(const std::string& path);
};

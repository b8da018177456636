#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The settings screen: three sliding switches (sound, music, vibration) and Accept.
class SettingsTemplate {
  public:
    SettingsTemplate() = delete;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};

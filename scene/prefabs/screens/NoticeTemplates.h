#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The two outbreak notices, the virus that has appeared ("Virus") and the one exterminated ("Vaccines"),
// and in the same look the one that a stage cannot be played ("StageNotice").
class NoticeTemplates {
  public:
    NoticeTemplates() = delete;

    static engine::Object& BuildVirus(engine::World& world, engine::Object* parent);
    static engine::Object& BuildVaccines(engine::World& world, engine::Object* parent);
    static engine::Object& BuildStageNotice(engine::World& world, engine::Object* parent);
};

#pragma once

#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {
class World;
}
class DoctorScript;

// The doctor as a figure of primitives in a white coat, with the three hand-held accessories the shop
// sells held in the right hand, all hidden until the room shows the one equipped: a thermometer gun,
// a syringe and a first-aid kit.
class DoctorFigure {
  public:
    DoctorFigure() = delete;

    static constexpr const char* kStaffNames[3] = {"Thermometer", "Syringe", "FirstAidKit"};

    // Builds the figure under `parent`, standing on its origin and facing +z; returns the accessories.
    static std::vector<engine::Ref<engine::Object>> Build(engine::World& world, engine::Object& parent);
    // Gives a doctor object the figure and its accessories, unless it has its accessories already.
    static void Dress(engine::World& world, DoctorScript& doctor);
};

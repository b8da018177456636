#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/runtime/World.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"

// A queue of patients under a level controller in place of the stage content: every patient passes
// the rules, `runner` (a line index, or -1) wants to run away.
inline engine::Template StandInStage(int patients, std::vector<Enums::STATUS> rules, int runner = -1) {
    return [=](engine::World& world, engine::Object* parent) -> engine::Object& {
        engine::Object& root = world.CreateObject("Stage", parent);
        auto& controller = root.AddComponent<LevelController>();
        controller.statusNeeded = rules;
        for (int i = 0; i < patients; ++i) {
            engine::Object& person = world.CreateObject("Patient" + std::to_string(i), &root);
            person.transform().SetLocalPosition({0.0f, 0.0f, -1.15f * float(i)});
            auto& patient = person.AddComponent<Character>();
            patient.status = {Enums::STATUS::STAT_WEARING_MASK, Enums::STATUS::STAT_NOT_FAKE_ID};
            patient.wantEscape = i == runner;
        }
        return root;
    };
}

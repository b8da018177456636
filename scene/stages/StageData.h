#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Enums.h"

// One patient of a stage file, in line order: everything the content decides about them. The figure
// (meshes, mask, bubble, pouch, handcuffs) is built around these values.
struct PatientData {
    std::vector<Enums::STATUS> status;
    float celcius = 36.6f;
    bool hideCelcius = false;
    bool isSick = false;
    Enums::SICKNESS sickness = Enums::SICKNESS::NONE;
    Enums::SKINCOLOR skinColor = Enums::SKINCOLOR::NONE;
    bool wantEscape = false;
    bool wantBribe = false;
    bool wantFight = false;
    // Line index of the opponent; always the patient right behind the fighter.
    int charaFight = -1;
    bool isMale = true;
    int noChar = 0;
    // How many variants the figure carries of each accessory (index 0 of each is never worn). With
    // eight hair styles about half the patients go bareheaded; with fewer nearly all wear a hat.
    int hair = 8;
    int hats = 3;
    int glasses = 3;
    bool randomize = true;
};

struct ConfettiData {
    glm::vec3 position{0.0f, 2.6f, 1.5f};
    std::vector<glm::vec4> colors;
};

// A stage file, checked: "<stage>-<level>" and what the level controller and its queue are made of.
struct StageData {
    int stage = 0;
    int level = 0;
    std::vector<Enums::STATUS> rules;
    std::array<std::string, 3> beats;
    std::optional<ConfettiData> confetti;
    std::vector<PatientData> patients;

    std::string Key() const { return std::to_string(stage) + "-" + std::to_string(level); }
};

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class SetList;

// The doctor's hand-held board: the stage's rule list, the patient's ID card (a genuine one and a
// fake one with two photo layouts) and the thermometer read-out. It only fills them; raising and
// lowering are the animator's states, played by the game manager and the temperature check.
class Board : public engine::Component {
  public:
    static constexpr int kRuleRows = 4;
    static constexpr int kTapes = 6;
    // Colour slots: a fever, a normal temperature, a temperature still to be measured.
    static constexpr size_t kFeverColor = 0;
    static constexpr size_t kNormalColor = 1;
    static constexpr size_t kHiddenColor = 2;

    engine::Ref<engine::Image> charaImage;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> celcius;
    // Entries 0 to 2 tape down photo layout A, 3 to 5 layout B.
    std::vector<engine::Ref<engine::Object>> stickyTape = std::vector<engine::Ref<engine::Object>>(kTapes);
    std::array<engine::Ref<engine::Image>, 2> charaImageFake;
    std::array<engine::Ref<engine::Object>, 2> charaImageBG;
    engine::Ref<engine::Text> nameFake;
    engine::Ref<engine::Text> celciusFake;
    engine::Ref<engine::Text> celciusThermo;
    std::vector<engine::Ref<SetList>> setList = std::vector<engine::Ref<SetList>>(kRuleRows);
    engine::Ref<engine::Animator> anim;
    // Deep enough to be read on the card's paper, light enough on the thermometer's dark screen.
    std::array<engine::Color, 3> color = {engine::Color::FromBytes(200, 40, 40),
                                          engine::Color::FromBytes(30, 125, 52),
                                          engine::Color::FromBytes(105, 105, 105)};
    // Moved by the animator, never by code.
    engine::Ref<engine::Object> id;
    engine::Ref<engine::Object> idFake;
    engine::Ref<engine::Object> thermo;
    engine::Ref<engine::Object> boardList;

    // Fills both cards for the patient now under inspection. A hidden temperature reads "Hidden" and
    // asks for a measurement (the game manager's IsCheckingCelcius).
    void ChangingBoard(const std::optional<engine::Sprite>& sprite, const std::string& nameChara, float cel,
                       bool isHideCel);
    void ChangingThermo(float cel);
    // The rule rows from the level controller's rule list; rows beyond it are hidden.
    void ChangingSetList();

    // The animator's states that raise and lower the card a patient carries: the fake card for a fake
    // ID, the genuine one otherwise. Whatever lowers a card must lower the one that was raised.
    static const char* CardUpState(bool isFakeID);
    static const char* CardDownState(bool isFakeID);

    static std::string_view RuleText(Enums::STATUS status);
    // "37.5°C", "38°C": the shortest form that reads back as the same number.
    static std::string CelciusText(float cel);
    // kFeverColor above 37.9 degrees, kNormalColor otherwise.
    static size_t CelciusColor(float cel);

  private:
    void FillCelcius(engine::Text* text, float cel, bool isHideCel);
    void FillFakePhoto(const engine::Sprite& sprite);
    void FillRow(SetList& row, Enums::STATUS status);
};

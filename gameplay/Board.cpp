/*
 * Writes patient and stage data into the board's widgets. ChangingBoard fills the genuine and the
 * fake card together, whichever will be raised, and ChangingSetList copies the level's rules into
 * the rows. ChangingThermo writes the measured value with the same text and colour helpers as the
 * cards. Widgets are reached through references that are checked before use, so a board with some
 * of them unset still fills the rest.
 */
#include "gameplay/Board.h"

#include <charconv>

#include "content/ResourceManager.h"
#include "core/GameManager.h"
#include "core/KOZ.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "gameplay/LevelController.h"
#include "gameplay/SetList.h"

namespace {

// For readings in tenths this agrees with the rule text "below 38°C": 37.9 is still normal, 38 is
// a fever.
constexpr float kFeverAbove = 37.9f;
constexpr const char* kHidden = "Hidden";

void Show(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.get()) o->SetActive(active);
}

void ShowImage(const engine::Ref<engine::Image>& image, bool active) {
    if (engine::Image* i = image.get()) i->object().SetActive(active);
}

}  // namespace

// The names returned here and by CardDownState must match the states that BoardFigure::Controller
// adds.
const char* Board::CardUpState(bool isFakeID) {
    return isFakeID ? "IDCardUpFake" : "IDCardUp";
}

const char* Board::CardDownState(bool isFakeID) {
    return isFakeID ? "IDCardDownFake" : "IDCardDown";
}

std::string_view Board::RuleText(Enums::STATUS status) {
    using Enums::STATUS;
    switch (status) {
        case STATUS::STAT_WEARING_MASK:
            return "Must Wear Mask";
        case STATUS::STAT_NOT_FAKE_ID:
            return "No Fake ID";
        case STATUS::STAT_NOT_SICK_FEVER:
            return "Temperature below 38°C";
        case STATUS::STAT_NOT_SICK_TREMBLE:
            return "No Tremble";
        case STATUS::STAT_NOT_SICK_COUGH:
            return "No Cough";
        case STATUS::STAT_NOT_SICK_POX:
            return "No Chicken Pox";
        case STATUS::STAT_NOT_SICK_CHESTHURT:
            return "No Heartache";
        case STATUS::STAT_NOT_SICK_GREEN:
            return "No Green Skin";
        case STATUS::STAT_NOT_SICK_BLUE:
            return "No Blue Skin";
        case STATUS::STAT_NOT_SICK_HEPATITIS:
            return "No Yellow Skin";
        case STATUS::STAT_NOT_SICK_DIZZY:
            return "No Dizzy";
        case STATUS::NONE:
            break;
    }
    // NONE and values without a case end here with an empty text.
    return {};
}

std::string Board::CelciusText(float cel) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, cel);
    // to_chars writes no terminating zero, so the string is built from the range it filled; "?"
    // stands in if the conversion fails.
    std::string number = error == std::errc() ? std::string(buffer, end) : std::string("?");
    return number + "°C";
}

size_t Board::CelciusColor(float cel) {
    return cel > kFeverAbove ? kFeverColor : kNormalColor;
}

void Board::FillCelcius(engine::Text* text, float cel, bool isHideCel) {
    if (!text) return;
    if (isHideCel) {
        text->SetColor(color[kHiddenColor]);
        text->SetText(kHidden);
    } else {
        text->SetColor(color[CelciusColor(cel)]);
        text->SetText(CelciusText(cel));
    }
}

void Board::ChangingBoard(const std::optional<engine::Sprite>& sprite, const std::string& nameChara,
                          float cel, bool isHideCel) {
    // Without a sprite both cards keep their photos, while the name and temperature still change.
    if (sprite)
        if (engine::Image* photo = charaImage.get()) photo->SetSprite(sprite);
    if (engine::Text* text = name.get()) text->SetText(nameChara);
    FillCelcius(celcius.get(), cel, isHideCel);
    if (GameManager* game = GameManager::Instance()) game->IsCheckingCelcius(isHideCel);

    if (sprite) FillFakePhoto(*sprite);
    if (engine::Text* text = nameFake.get()) text->SetText(nameChara);
    FillCelcius(celciusFake.get(), cel, isHideCel);
}

void Board::FillFakePhoto(const engine::Sprite& sprite) {
    // All tapes go first, because the previous patient may have used the other layout.
    for (const auto& tape : stickyTape)
        Show(tape, false);
    // A fake card is taped together by hand, and never twice the same way.
    size_t layout = world().Get<engine::Random>().Range(0, 2) == 0 ? 0 : 1;
    // The two layouts exclude each other: if layout is 1, other is 0, and the photo and backing at
    // 0 are hidden below.
    size_t other = 1 - layout;
    // Layout 1 shows tapes 3, 4 and 5. The size check is needed because stickyTape is a public
    // vector that may hold fewer than six.
    for (size_t i = 0; i < 3; ++i)
        if (layout * 3 + i < stickyTape.size()) Show(stickyTape[layout * 3 + i], true);
    if (engine::Image* photo = charaImageFake[layout].get()) photo->SetSprite(sprite);
    ShowImage(charaImageFake[layout], true);
    ShowImage(charaImageFake[other], false);
    Show(charaImageBG[layout], true);
    Show(charaImageBG[other], false);
}

// Has no hidden case, unlike the cards: the reading is shown as a number.
void Board::ChangingThermo(float cel) {
    if (engine::Text* text = celciusThermo.get()) {
        text->SetColor(color[CelciusColor(cel)]);
        text->SetText(CelciusText(cel));
    }
}

void Board::ChangingSetList() {
    // Rows are hidden before the level is looked up, so without a level the list is empty and
    // shows no rules of an earlier stage.
    for (const auto& row : setList)
        if (SetList* r = row.get()) Show(r->thisObj, false);
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->levelController() : nullptr;
    if (!level) return;
    const auto& rules = level->statusNeeded;
    if (rules.size() > setList.size())
        KOZ::LogError("The board shows " + std::to_string(setList.size()) + " rules; the stage has " +
                      std::to_string(rules.size()));
    // With four rows and six rules, the first four are shown and the log above tells of the rest.
    for (size_t i = 0; i < rules.size() && i < setList.size(); ++i)
        if (SetList* row = setList[i].get()) FillRow(*row, rules[i]);
}

void Board::FillRow(SetList& row, Enums::STATUS status) {
    // ChangingSetList has hidden every row by now, so each row in use must be shown again here.
    Show(row.thisObj, true);
    ResourceManager* resources = ResourceManager::Instance();
    if (engine::Image* icon = row.setImage.get())
        icon->SetSprite(resources ? resources->StatusIcon(status) : std::nullopt);
    // A NONE rule keeps its row (and whatever text it had) but shows no icon.
    if (status == Enums::STATUS::NONE) return;
    if (engine::Text* text = row.infoText.get()) text->SetText(std::string(RuleText(status)));
}

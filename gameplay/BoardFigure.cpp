/*
 * Builds the board's object tree in code and the animator states that slide its panels. Build
 * creates a Board object with a canvas below it, lets one helper per panel add widgets and store
 * references to them in the Board, then adds the Animator. Panels start at kDown and are moved by
 * tracks on their y position. The tracks find them by path, so the object names here and the names
 * in Controller must change together. Texts and photos stay blank until the Board's own methods
 * fill them.
 */
#include "gameplay/BoardFigure.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/Board.h"
#include "gameplay/SetList.h"

namespace {

using engine::Color;
using engine::Object;
using engine::World;

const Color kPaper = Color::FromBytes(250, 246, 232);
const Color kFakePaper = Color::FromBytes(242, 232, 205);
const Color kInk = Color::FromBytes(40, 40, 48);
const Color kTape = Color::FromBytes(235, 225, 170, 220);

// The default anchor is the parent's middle, so the positions of widgets inside a panel are
// offsets from the panel's centre.
Object& Widget(World& world, const std::string& name, Object& parent, glm::vec2 position, glm::vec2 size,
               glm::vec2 anchor = {0.5f, 0.5f}) {
    Object& object = world.CreateObject(name, &parent);
    object.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    return object;
}

engine::Image& Picture(World& world, const std::string& name, Object& parent, glm::vec2 position,
                       glm::vec2 size, Color color) {
    auto& image = Widget(world, name, parent, position, size).AddComponent<engine::Image>();
    image.SetColor(color);
    // The board is for reading, so neither its pictures nor its labels take pointer hits.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& Label(World& world, const std::string& name, Object& parent, glm::vec2 position, glm::vec2 size,
                    std::string text, float fontSize = 44.0f,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleLeft) {
    auto& label = Widget(world, name, parent, position, size).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(kInk);
    label.SetRaycastTarget(false);
    return label;
}

Object& Panel(World& world, const char* name, Object& canvas, glm::vec2 size, Color paper,
              const char* title) {
    // Anchored to the bottom middle of the canvas, so kDown and the raised heights are measured
    // from the lower screen edge. The name is also the last part of the animation path.
    Object& panel = Widget(world, name, canvas, {0.0f, BoardFigure::kDown}, size, {0.5f, 0.0f});
    auto& background = panel.AddComponent<engine::Image>();
    background.SetColor(paper);
    background.SetRaycastTarget(false);
    // On a card 480 high the title sits 240 - 45 = 195 above the middle, in a box 760 wide.
    Label(world, "Title", panel, {0.0f, size.y / 2 - 45.0f}, {size.x - 40.0f, 60.0f}, title, 40.0f,
          engine::Text::Alignment::MiddleCenter);
    return panel;
}

void BuildCard(World& world, Object& canvas, Board& board) {
    Object& card = Panel(world, "ID", canvas, {800, 480}, kPaper, "ID CARD");
    board.charaImage = &Picture(world, "Photo", card, {-220, -25}, {230, 290}, Color::White());
    board.name = &Label(world, "Name", card, {140, 50}, {470, 80}, "");
    board.celcius = &Label(world, "Celcius", card, {140, -70}, {470, 80}, "");
    board.id = &card;
}

// Layout A tapes the photo down straight on the left, layout B crooked a little further in.
void BuildFakeCard(World& world, Object& canvas, Board& board) {
    Object& card = Panel(world, "IDFake", canvas, {800, 480}, kFakePaper, "ID CARD");
    // Photo, backing and tilt share the layout index with Board::charaImageFake and charaImageBG,
    // so entry 1 is the crooked version in all of them.
    const glm::vec2 photo[2] = {{-220, -25}, {-190, -35}};
    const float tilt[2] = {0.0f, 7.0f};
    for (size_t layout = 0; layout < 2; ++layout) {
        // The backing is 30 larger than the photo each way and gets the same position and tilt,
        // which leaves an even rim of 15 around it.
        Object& bg = Picture(world, "PhotoBG" + std::to_string(layout), card, photo[layout], {260, 320},
                             Color::FromBytes(200, 190, 170))
                         .object();
        bg.transform().SetLocalEulerAngles({0, 0, tilt[layout]});
        board.charaImageBG[layout] = &bg;
        engine::Image& image =
            Picture(world, "Photo" + std::to_string(layout), card, photo[layout], {230, 290}, Color::White());
        image.transform().SetLocalEulerAngles({0, 0, tilt[layout]});
        board.charaImageFake[layout] = &image;
    }
    // The order matters: Board::FillFakePhoto shows entries 0 to 2 with layout 0 and 3 to 5 with
    // layout 1. In each group two tapes sit near the top corners and one near the bottom edge.
    const glm::vec2 tapes[Board::kTapes] = {{-320, 120}, {-120, 120}, {-220, -185},
                                            {-290, 110}, {-80, 95},   {-185, -200}};
    for (size_t i = 0; i < size_t(Board::kTapes); ++i) {
        Object& tape = Picture(world, "Tape" + std::to_string(i), card, tapes[i], {90, 34}, kTape).object();
        // Even tapes turn by 20 degrees and odd ones by -15, so neighbours don't lie parallel.
        tape.transform().SetLocalEulerAngles({0, 0, i % 2 == 0 ? 20.0f : -15.0f});
        // Writing by index relies on the Board having created stickyTape with kTapes entries;
        // setList is filled the same way.
        board.stickyTape[i] = &tape;
    }
    board.nameFake = &Label(world, "Name", card, {140, 50}, {470, 80}, "");
    board.celciusFake = &Label(world, "Celcius", card, {140, -70}, {470, 80}, "");
    board.idFake = &card;
}

void BuildThermo(World& world, Object& canvas, Board& board) {
    Object& thermo = Panel(world, "Thermo", canvas, {420, 260}, kPaper, "THERMOMETER");
    board.celciusThermo = &Label(world, "Reading", thermo, {0, -25}, {380, 120}, "", 72.0f,
                                 engine::Text::Alignment::MiddleCenter);
    board.thermo = &thermo;
}

void BuildRuleList(World& world, Object& canvas, Board& board) {
    Object& list = Panel(world, "BoardList", canvas, {820, 760}, kPaper, "RULES");
    for (int i = 0; i < Board::kRuleRows; ++i) {
        Object& row =
            Widget(world, "Row" + std::to_string(i), list, {0.0f, 200.0f - 150.0f * float(i)}, {760, 130});
        auto& setList = row.AddComponent<SetList>();
        setList.thisObj = &row;
        setList.setImage = &Picture(world, "Icon", row, {-310, 0}, {110, 110}, Color::White());
        setList.infoText = &Label(world, "Text", row, {70, 0}, {580, 110}, "");
        // Stays hidden until Board::ChangingSetList has a rule for the row.
        row.SetActive(false);
        board.setList[size_t(i)] = &setList;
    }
    board.boardList = &list;
}

// One sliding panel of a state: from where to where along y, over the state's length.
struct Slide {
    const char* panel;
    float from;
    float to;
};

void AddState(engine::AnimatorController& controller, const char* name, std::initializer_list<Slide> slides,
              double length = BoardFigure::kMove) {
    engine::AnimatorState& state = controller.AddState(name, length);
    for (const Slide& slide : slides) {
        // Spelled from the object names below the Board object, which holds the Animator. Renaming
        // the canvas or a panel without changing this leaves the track pointing at nothing.
        std::string path = std::string("BoardCanvas/") + slide.panel;
        // One key at the start and one at the end make the slide last exactly as long as the
        // state.
        state.AddTrack(engine::AnimationTrack::Float(path, "anchoredPosition.y"))
            .SetInterpolation(engine::Interpolation::Smooth)
            .Key(0, slide.from)
            .Key(length, slide.to);
    }
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> BoardFigure::Controller() {
    // Built on the first call and then shared by every board, which is why it is handed out as
    // const.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        constexpr float d = kDown;
        // Equal start and end values hold all four panels down, for a short state of 0.1 in place
        // of kMove.
        AddState(*c, "NoAnim", {{"BoardList", d, d}, {"ID", d, d}, {"IDFake", d, d}, {"Thermo", d, d}}, 0.1);
        AddState(*c, "HandUpList", {{"BoardList", d, kListUp}});
        AddState(*c, "HandDownList", {{"BoardList", kListUp, d}});
        // The second track doesn't move anything: it pins the fake card down while the genuine one
        // rises. IDCardUpFake does the reverse.
        AddState(*c, "IDCardUp", {{"ID", d, kCardUp}, {"IDFake", d, d}});
        AddState(*c, "IDCardUpFake", {{"IDFake", d, kCardUp}, {"ID", d, d}});
        // Whichever card is up goes down with either state; the other one is already away.
        AddState(*c, "IDCardDown", {{"ID", kCardUp, d}, {"IDFake", d, d}});
        // The track begins at kCardUp, so the state suits a fake card that is already raised; on a
        // lowered one the slide would start from the top.
        AddState(*c, "IDCardDownFake", {{"IDFake", kCardUp, d}, {"ID", d, d}});
        AddState(*c, "ScanUp", {{"Thermo", d, kThermoUp}});
        AddState(*c, "ScanDown", {{"Thermo", kThermoUp, d}});
        return c;
    }();
    return controller;
}

Board& BoardFigure::Build(World& world, Object* parent) {
    Object& root = world.CreateObject("Board", parent);
    Board& board = root.AddComponent<Board>();
    Object& canvasObject = world.CreateObject("BoardCanvas", &root);
    canvasObject.AddComponent<engine::RectTransform>();
    // Under every screen: the board is part of the scene, the screens sit on top of it.
    canvasObject.AddComponent<engine::Canvas>().sortOrder = -10;
    // Each helper writes its references straight into the Board, so the component has to exist
    // before the panels are built.
    BuildRuleList(world, canvasObject, board);
    BuildCard(world, canvasObject, board);
    BuildFakeCard(world, canvasObject, board);
    BuildThermo(world, canvasObject, board);
    // Added after the panels, so the objects named by the tracks exist by the time the Animator
    // does.
    board.anim = &root.AddComponent<engine::Animator>(Controller());
    return board;
}

/*
 * Builds the board as an object tree: a root with the Board component and an Animator, one canvas
 * below it, and four panels on that canvas (real card, forged card, thermometer, rule list). Each
 * panel builder stores the widgets that change later in Board's references and leaves their texts
 * empty. The panels start at kDown, and the animator states move them by their anchored y, finding
 * them by object name. The names given to Panel and those in Controller must therefore stay the
 * same.
 */
#include "scene/prefabs/BoardFigure.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaLift.h"
#include "engine/ui/Text.h"
#include "gameplay/Board.h"
#include "gameplay/SetList.h"
#include "scene/art/UiArt.h"

namespace {

using engine::Color;
using engine::Object;
using engine::World;

const Color kPaper = Color::FromBytes(247, 250, 255);
// Yellower than kPaper, so the paper of the two cards differs as well.
const Color kFakePaper = Color::FromBytes(250, 244, 226);
const Color kInk = Color::FromBytes(34, 38, 48);
const Color kFaint = Color::FromBytes(88, 95, 108);
const Color kBand = Color::FromBytes(44, 96, 160);
const Color kFrame = Color::FromBytes(196, 206, 222);
// Alpha 200 lets the photo show faintly through the tape.
const Color kTape = Color::FromBytes(240, 228, 160, 200);
const Color kClipboard = Color::FromBytes(164, 112, 66);
const Color kClipboardEdge = Color::FromBytes(128, 84, 46);
const Color kSheet = Color::FromBytes(252, 251, 246);
const Color kMetal = Color::FromBytes(176, 184, 196);
const Color kMetalDark = Color::FromBytes(118, 126, 140);
const Color kRule = Color::FromBytes(222, 226, 234);
const Color kDevice = Color::FromBytes(48, 56, 70);
const Color kScreen = Color::FromBytes(18, 28, 30);

// The position is an offset from the anchor point in the parent, by default its centre, so the
// layout numbers below are measured from the middle of the panel or row.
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
    // Nothing on the board is a raycast target, here or in Label and Panel, so its pictures do not
    // catch pointer input.
    image.SetRaycastTarget(false);
    return image;
}

// A picture with round corners at any size.
engine::Image& Box(World& world, const std::string& name, Object& parent, glm::vec2 position, glm::vec2 size,
                   Color color) {
    engine::Image& image = Picture(world, name, parent, position, size, color);
    image.SetSprite(world.Get<UiArt>().RoundedBox());
    image.SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Text& Label(World& world, const std::string& name, Object& parent, glm::vec2 position, glm::vec2 size,
                    std::string text, float fontSize = 44.0f,
                    engine::Text::Alignment alignment = engine::Text::Alignment::MiddleLeft,
                    Color color = kInk) {
    auto& label = Widget(world, name, parent, position, size).AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// A panel parked below the screen; the animator slides it up by its anchored y. While a banner holds
// the bottom of the screen the whole slide happens higher, so the raised card clears the buttons that
// the banner pushed up.
Object& Panel(World& world, const char* name, Object& canvas, glm::vec2 size, Color paper) {
    // Anchored to the middle of the canvas's bottom edge, so kDown and the raised heights in
    // Controller are measured from there at any canvas height.
    Object& panel = Widget(world, name, canvas, {0.0f, BoardFigure::kDown}, size, {0.5f, 0.0f});
    panel.AddComponent<engine::SafeAreaLift>();
    // The background sits on the panel object itself, so the children are drawn over it and move
    // with it.
    auto& background = panel.AddComponent<engine::Image>();
    background.SetColor(paper);
    background.SetSprite(world.Get<UiArt>().RoundedBox());
    background.SetType(engine::Image::Type::Sliced);
    background.SetRaycastTarget(false);
    return panel;
}

constexpr glm::vec2 kCardSize{860, 500};
// The photo covers x -365 to -135 and y -175 to 105 on a card reaching from -430 to 430 and -250
// to 250. The text column in CardFace and the tape in BuildFakeCard are placed by hand around it,
// so they have to move with it.
constexpr glm::vec2 kPhotoAt{-250, -35};
constexpr glm::vec2 kPhotoSize{230, 280};

// What both cards share: the band along the top, the field names and values, the seal.
void CardFace(World& world, Object& card, engine::Ref<engine::Text>& name,
              engine::Ref<engine::Text>& celcius) {
    // Half of 500 is 250, so the band, centred at 200 and 100 high, covers y 150 to 250.
    float top = kCardSize.y / 2;
    engine::Image& band = Box(world, "Band", card, {0, top - 50}, {kCardSize.x, 100}, kBand);
    // A child of the band, so {0, 0} is the band's centre, not the card's.
    Label(world, "Title", band.object(), {0, 0}, {kCardSize.x - 60, 90}, "IDENTITY CARD", 44.0f,
          engine::Text::Alignment::MiddleCenter, Color::White())
        .SetBold(true);
    // The column runs from x -90 to 380, clear of the photo frame, whose right edge is at -125.
    constexpr float x = 145, width = 470;
    Label(world, "NameField", card, {x, 100}, {width, 44}, "NAME", 30.0f, engine::Text::Alignment::MiddleLeft,
          kFaint);
    name = &Label(world, "Name", card, {x, 50}, {width, 70}, "", 54.0f);
    name->SetBold(true);
    Label(world, "CelciusField", card, {x, -30}, {width, 44}, "TEMPERATURE", 30.0f,
          engine::Text::Alignment::MiddleLeft, kFaint);
    celcius = &Label(world, "Celcius", card, {x, -82}, {width, 70}, "", 54.0f);
    celcius->SetBold(true);
    Picture(world, "Seal", card, {300, -175}, {80, 80}, kBand.WithAlpha(0.25f))
        .SetSprite(world.Get<UiArt>().Circle());
    // Runs from x -125 to 205, from the photo frame's right edge to just short of the seal, which
    // starts at 260.
    Box(world, "Stripe", card, {40, -175}, {330, 16}, kRule);
}

void BuildCard(World& world, Object& canvas, Board& board) {
    Object& card = Panel(world, "ID", canvas, kCardSize, kPaper);
    CardFace(world, card, board.name, board.celcius);
    // Made before the photo so that it lies behind it; the extra 20 units each way leave a border
    // of 10 on every side.
    Box(world, "Frame", card, kPhotoAt, kPhotoSize + glm::vec2(20, 20), kFrame);
    board.charaImage = &Picture(world, "Photo", card, kPhotoAt, kPhotoSize, Color::White());
    board.id = &card;
}

// Layout A tapes the photo down straight, layout B crooked a little further in: either way the
// strips of tape give the forgery away.
void BuildFakeCard(World& world, Object& canvas, Board& board) {
    Object& card = Panel(world, "IDFake", canvas, kCardSize, kFakePaper);
    CardFace(world, card, board.nameFake, board.celciusFake);
    const glm::vec2 photo[2] = {kPhotoAt, kPhotoAt + glm::vec2(22, -8)};
    const float tilt[2] = {-2.0f, 7.0f};
    // Both layouts are built in full and left active; this function only stores them by index and
    // does not choose between them.
    for (size_t layout = 0; layout < 2; ++layout) {
        Object& bg = Box(world, "PhotoBG" + std::to_string(layout), card, photo[layout],
                         kPhotoSize + glm::vec2(20, 20), Color::FromBytes(214, 204, 182))
                         .object();
        // The photo is a sibling of its backing, not a child, so the same tilt is set on each to
        // keep the border even. Hiding the backing alone would also leave the photo showing, which
        // is why Board gets both.
        bg.transform().SetLocalEulerAngles({0, 0, tilt[layout]});
        board.charaImageBG[layout] = &bg;
        engine::Image& image =
            Picture(world, "Photo" + std::to_string(layout), card, photo[layout], kPhotoSize, Color::White());
        image.transform().SetLocalEulerAngles({0, 0, tilt[layout]});
        board.charaImageFake[layout] = &image;
    }
    // Over two corners and one edge of the photo of each layout.
    const glm::vec2 tapes[Board::kTapes] = {{-355, 110}, {-145, 110}, {-250, -180},
                                            {-330, 95},  {-140, 118}, {-235, -190}};
    // One angle per strip, in the order of the positions above: 0 to 2 belong to layout 0, 3 to 5
    // to layout 1. The same index is used in board.stickyTape, so the order matters there too. A
    // larger kTapes would still compile, with the extra angles at 0.
    const float angles[Board::kTapes] = {35.0f, -35.0f, 4.0f, 28.0f, -40.0f, 10.0f};
    for (size_t i = 0; i < size_t(Board::kTapes); ++i) {
        // Created after both photos, so the strips are drawn over them.
        Object& tape = Picture(world, "Tape" + std::to_string(i), card, tapes[i], {120, 42}, kTape).object();
        tape.transform().SetLocalEulerAngles({0, 0, angles[i]});
        board.stickyTape[i] = &tape;
    }
    board.idFake = &card;
}

void BuildThermo(World& world, Object& canvas, Board& board) {
    Object& thermo = Panel(world, "Thermo", canvas, {480, 320}, kDevice);
    Label(world, "Title", thermo, {0, 118}, {420, 50}, "THERMOMETER", 30.0f,
          engine::Text::Alignment::MiddleCenter, Color::FromBytes(190, 200, 215))
        .SetBold(true);
    Box(world, "Screen", thermo, {0, -20}, {410, 180}, kScreen);
    board.celciusThermo = &Label(world, "Reading", thermo, {0, -20}, {390, 160}, "", 88.0f,
                                 engine::Text::Alignment::MiddleCenter);
    board.celciusThermo->SetBold(true);
    board.thermo = &thermo;
}

// The clipboard: a board with a clip and a sheet listing the day's rules, one row each.
void BuildRuleList(World& world, Object& canvas, Board& board) {
    constexpr glm::vec2 kSize{900, 740};
    Object& list = Panel(world, "BoardList", canvas, kSize, kClipboard);
    // Covers y -367 to -345, ending exactly where the sheet's lower edge begins.
    Box(world, "Edge", list, {0, -kSize.y / 2 + 14}, {kSize.x - 20, 22}, kClipboardEdge);
    Box(world, "Sheet", list, {0, -30}, {kSize.x - 70, kSize.y - 110}, kSheet);
    // Centred at y 340 and 90 high, the clip reaches 385 and so sticks out 15 above the panel's
    // top edge at 370.
    Box(world, "Clip", list, {0, kSize.y / 2 - 30}, {300, 90}, kMetal);
    Box(world, "ClipInner", list, {0, kSize.y / 2 - 40}, {200, 40}, kMetalDark);
    engine::Text& title = Label(world, "Title", list, {0, 240}, {kSize.x - 120, 70}, "TODAY'S RULES", 46.0f,
                                engine::Text::Alignment::MiddleCenter);
    title.SetBold(true);
    // Rows step down by 132 and are 120 high, leaving a gap of 12. They sit at 140, 8, -124 and
    // -256; the fourth ends at -316, above the sheet's lower edge at -345. A fifth would end at
    // -448, below the whole panel, so more rows need a smaller step or a taller board.
    for (int i = 0; i < Board::kRuleRows; ++i) {
        Object& row =
            Widget(world, "Row" + std::to_string(i), list, {0.0f, 140.0f - 132.0f * float(i)}, {780, 120});
        auto& setList = row.AddComponent<SetList>();
        setList.thisObj = &row;
        // Twelve units wider than the icon, so a ring of 6 shows around it.
        Picture(world, "IconBack", row, {-310, 0}, {116, 116}, Color::FromBytes(232, 240, 250))
            .SetSprite(world.Get<UiArt>().Circle());
        setList.setImage = &Picture(world, "Icon", row, {-310, 0}, {104, 104}, Color::White());
        // Icons that are not square are fitted into the 104 by 104 area instead of being
        // stretched.
        setList.setImage->SetPreserveAspect(true);
        setList.infoText = &Label(world, "Text", row, {75, 0}, {590, 110}, "", 48.0f);
        // At -63 the line lies just below the row's own lower edge at -60, in the gap before the
        // next row. As a child of the row it is hidden along with it.
        Picture(world, "Line", row, {0, -63}, {760, 4}, kRule);
        // Rows start hidden, so an unused one leaves no empty circle or line on the sheet; a row
        // has to be activated to be seen.
        row.SetActive(false);
        board.setList[size_t(i)] = &setList;
    }
    board.boardList = &list;
}

// One sliding panel of a state: from where to where along y, over the state's length.
struct Slide {
    // The panel's object name as passed to Panel, without the canvas in front; AddState adds that.
    const char* panel;
    float from;
    float to;
};

// Adds one state with a track per slide, keyed at 0 and at the state's full length. A panel not
// listed gets no track in this state.
void AddState(engine::AnimatorController& controller, const char* name, std::initializer_list<Slide> slides,
              double length = BoardFigure::kMove) {
    engine::AnimatorState& state = controller.AddState(name, length);
    for (const Slide& slide : slides) {
        // The path starts below the object that carries the Animator, the "Board" root, so
        // renaming the canvas or a panel would leave the track without its target.
        std::string path = std::string("BoardCanvas/") + slide.panel;
        state.AddTrack(engine::AnimationTrack::Float(path, "anchoredPosition.y"))
            .SetInterpolation(engine::Interpolation::Smooth)
            .Key(0, slide.from)
            .Key(length, slide.to);
    }
}

}  // namespace

// Built on the first call and kept for the run, so every board shares one controller; it is const
// because a change would reach them all.
std::shared_ptr<const engine::AnimatorController> BoardFigure::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        constexpr float d = kDown;
        // Both keys of each track are equal, so nothing moves: the state holds all four panels
        // below the screen.
        AddState(*c, "NoAnim", {{"BoardList", d, d}, {"ID", d, d}, {"IDFake", d, d}, {"Thermo", d, d}}, 0.1);
        AddState(*c, "HandUpList", {{"BoardList", d, kListUp}});
        AddState(*c, "HandDownList", {{"BoardList", kListUp, d}});
        // The constant track keeps the forged card down while the real one rises; the next state
        // does the same the other way round.
        AddState(*c, "IDCardUp", {{"ID", d, kCardUp}, {"IDFake", d, d}});
        AddState(*c, "IDCardUpFake", {{"IDFake", d, kCardUp}, {"ID", d, d}});
        // Each lowers its own card; the other one is already away.
        AddState(*c, "IDCardDown", {{"ID", kCardUp, d}, {"IDFake", d, d}});
        AddState(*c, "IDCardDownFake", {{"IDFake", kCardUp, d}, {"ID", d, d}});
        AddState(*c, "ScanUp", {{"Thermo", d, kThermoUp}});
        AddState(*c, "ScanDown", {{"Thermo", kThermoUp, d}});
        return c;
    }();
    return controller;
}

// The Board component is added first because the panel builders write their widgets into it. The
// returned reference is that component, with its references and animator already set.
Board& BoardFigure::Build(World& world, Object* parent) {
    Object& root = world.CreateObject("Board", parent);
    Board& board = root.AddComponent<Board>();
    Object& canvasObject = world.CreateObject("BoardCanvas", &root);
    canvasObject.AddComponent<engine::RectTransform>();
    // Under every screen: the board is part of the scene, the screens sit on top of it.
    canvasObject.AddComponent<engine::Canvas>().sortOrder = -10;
    // Sibling order is draw order: the clipboard, raised over a card, hides it.
    BuildCard(world, canvasObject, board);
    BuildFakeCard(world, canvasObject, board);
    BuildThermo(world, canvasObject, board);
    BuildRuleList(world, canvasObject, board);
    // Goes on the root rather than the canvas, because the track paths begin with "BoardCanvas/",
    // a child of the root.
    board.anim = &root.AddComponent<engine::Animator>(Controller());
    return board;
}

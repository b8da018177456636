/*
 * Paints the rule icons from simple shapes in coordinates from 0 to 1, with y growing downwards.
 * Icon makes a named sprite whose payload holds a painter for later; when that runs, it fills the
 * background, lets Paint pick the drawing for the status, and clips the corners. Shapes cover what
 * was drawn before them, so each drawing ends with its tick or strike.
 */
#include "scene/art/IconArt.h"

#include <string>

#include "scene/art/PixelCanvas.h"
#include "scene/art/SkinMarks.h"

namespace {

using Enums::STATUS;

const glm::vec4 kBackground{0.96f, 0.95f, 0.9f, 1.0f};
const glm::vec4 kSkin{0.98f, 0.8f, 0.66f, 1.0f};
const glm::vec4 kInk{0.18f, 0.2f, 0.25f, 1.0f};
const glm::vec4 kTick{0.2f, 0.7f, 0.3f, 1.0f};
const glm::vec4 kStrike{0.86f, 0.16f, 0.16f, 1.0f};
const glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The ink colour at 0.6 opacity, so that the skin colour still shows through the marks.
const glm::vec4 kMarks{0.18f, 0.2f, 0.25f, 0.6f};

// Draws no mouth: Cough adds an open one, and Mask covers the place.
void Face(PixelCanvas& c, const glm::vec4& skin) {
    c.Circle({0.5f, 0.5f}, 0.3f, skin);
    c.Circle({0.4f, 0.45f}, 0.035f, kInk);
    c.Circle({0.6f, 0.45f}, 0.035f, kInk);
}

// A badge in the lower right corner. The two strokes share the point 0.76, 0.85, which makes the
// hook of the tick.
void Tick(PixelCanvas& c) {
    c.Circle({0.78f, 0.78f}, 0.17f, kTick);
    c.Line({0.7f, 0.78f}, {0.76f, 0.85f}, 0.05f, kWhite);
    c.Line({0.76f, 0.85f}, {0.87f, 0.71f}, 0.05f, kWhite);
}

// The bar's ends lie 0.3 × 1.414, about 0.42, from the centre, which is the ring's radius, so it
// meets the ring without sticking out.
void Strike(PixelCanvas& c) {
    c.Ring({0.5f, 0.5f}, 0.42f, 0.07f, kStrike);
    c.Line({0.2f, 0.2f}, {0.8f, 0.8f}, 0.07f, kStrike);
}

void Mask(PixelCanvas& c) {
    Face(c, kSkin);
    // Starts at 0.52, below the eyes, which end at 0.485.
    c.Rect({0.3f, 0.52f}, {0.7f, 0.74f}, {0.55f, 0.8f, 0.95f, 1.0f}, 0.06f);
    c.Line({0.3f, 0.56f}, {0.2f, 0.48f}, 0.025f, kWhite);
    c.Line({0.7f, 0.56f}, {0.8f, 0.48f}, 0.025f, kWhite);
    Tick(c);
}

void IdCard(PixelCanvas& c) {
    c.Rect({0.12f, 0.25f}, {0.88f, 0.75f}, kWhite, 0.05f);
    c.Rect({0.18f, 0.33f}, {0.42f, 0.65f}, {0.6f, 0.75f, 0.9f, 1.0f}, 0.02f);
    c.Circle({0.3f, 0.45f}, 0.07f, kSkin);
    for (float y : {0.38f, 0.48f, 0.58f})
        c.Line({0.5f, y}, {0.8f, y}, 0.035f, kInk);
    Tick(c);
}

void Thermometer(PixelCanvas& c) {
    c.Rect({0.44f, 0.15f}, {0.56f, 0.7f}, kWhite, 0.06f);
    c.Rect({0.47f, 0.35f}, {0.53f, 0.7f}, kStrike, 0.03f);
    // The bulb's top at 0.65 overlaps the column's end at 0.7, so the two read as one piece.
    c.Circle({0.5f, 0.75f}, 0.1f, kStrike);
    Strike(c);
}

void Tremble(PixelCanvas& c) {
    Face(c, kSkin);
    // Shake strokes on both sides of the head. They reach from 0.08 to 0.16 on the left, clear of
    // the face, which begins at 0.2.
    for (float x : {0.12f, 0.88f})
        for (int i = 0; i < 3; ++i) {
            const float y = 0.35f + 0.1f * float(i);
            c.Line({x - 0.04f, y}, {x + 0.04f, y + 0.05f}, 0.025f, kInk);
        }
    Strike(c);
}

void Cough(PixelCanvas& c) {
    Face(c, kSkin);
    c.Circle({0.5f, 0.64f}, 0.06f, kInk);
    const glm::vec4 puff{0.7f, 0.8f, 0.6f, 1.0f};
    // The puffs shrink from 0.06 to 0.04 as they drift away from the mouth.
    c.Circle({0.72f, 0.7f}, 0.06f, puff);
    c.Circle({0.82f, 0.62f}, 0.05f, puff);
    c.Circle({0.86f, 0.76f}, 0.04f, puff);
    Strike(c);
}

void Pox(PixelCanvas& c) {
    Face(c, kSkin);
    const glm::vec4 spot{0.85f, 0.3f, 0.3f, 1.0f};
    for (glm::vec2 p :
         {glm::vec2{0.35f, 0.6f}, {0.62f, 0.62f}, {0.5f, 0.32f}, {0.68f, 0.38f}, {0.32f, 0.36f}})
        c.Circle(p, 0.03f, spot);
    Strike(c);
}

void ChestHurt(PixelCanvas& c) {
    const glm::vec4 heart{0.9f, 0.3f, 0.4f, 1.0f};
    c.Circle({0.4f, 0.42f}, 0.13f, heart);
    c.Circle({0.6f, 0.42f}, 0.13f, heart);
    // The two thick lines run from the lobes to a shared point at 0.74 and form the heart's tip;
    // the white zigzag after them must come later to show as a crack.
    c.Line({0.29f, 0.5f}, {0.5f, 0.74f}, 0.1f, heart);
    c.Line({0.71f, 0.5f}, {0.5f, 0.74f}, 0.1f, heart);
    c.Line({0.5f, 0.34f}, {0.46f, 0.48f}, 0.025f, kWhite);
    c.Line({0.46f, 0.48f}, {0.54f, 0.56f}, 0.025f, kWhite);
    Strike(c);
}

void Dizzy(PixelCanvas& c) {
    Face(c, kSkin);
    for (float r : {0.05f, 0.1f, 0.15f})
        c.Ring({0.5f, 0.5f}, r, 0.02f, kInk);
    Strike(c);
}

// The marks come from SkinMarks, as do the textures of the patients' coloured skins, so a rule can
// be matched to a patient by pattern as well as by colour.
void ColouredSkin(PixelCanvas& c, const glm::vec4& skin, Enums::SKINCOLOR marks) {
    Face(c, skin);
    // Inside the face, clear of the eyes' row.
    SkinMarks::Paint(c, marks, {0.34f, 0.53f}, {0.66f, 0.72f}, kMarks, 3);
    Strike(c);
}

void Paint(PixelCanvas& c, STATUS status) {
    switch (status) {
        case STATUS::STAT_WEARING_MASK:
            return Mask(c);
        case STATUS::STAT_NOT_FAKE_ID:
            return IdCard(c);
        case STATUS::STAT_NOT_SICK_FEVER:
            return Thermometer(c);
        case STATUS::STAT_NOT_SICK_TREMBLE:
            return Tremble(c);
        case STATUS::STAT_NOT_SICK_COUGH:
            return Cough(c);
        case STATUS::STAT_NOT_SICK_POX:
            return Pox(c);
        case STATUS::STAT_NOT_SICK_CHESTHURT:
            return ChestHurt(c);
        case STATUS::STAT_NOT_SICK_GREEN:
            return ColouredSkin(c, {0.55f, 0.8f, 0.4f, 1.0f}, Enums::SKINCOLOR::SKIN_GREEN);
        case STATUS::STAT_NOT_SICK_BLUE:
            return ColouredSkin(c, {0.5f, 0.65f, 0.95f, 1.0f}, Enums::SKINCOLOR::SKIN_BLUE);
        case STATUS::STAT_NOT_SICK_HEPATITIS:
            return ColouredSkin(c, {0.95f, 0.85f, 0.3f, 1.0f}, Enums::SKINCOLOR::SKIN_HEPATITIS);
        case STATUS::STAT_NOT_SICK_DIZZY:
            return Dizzy(c);
        // Leaves just the background; RuleIcons does not ask for it.
        case STATUS::NONE:
            return;
    }
}

}  // namespace

engine::Sprite IconArt::Icon(STATUS status) {
    engine::Sprite sprite;
    sprite.name = std::string(Enums::Name(status));
    sprite.size = {float(kSize), float(kSize)};
    // Painted when a rule first shows it.
    sprite.payload = PixelCanvas::Later(kSize, [status](PixelCanvas& canvas) {
        canvas.Fill(kBackground);
        Paint(canvas, status);
        // Clipping comes last so that it also cuts whatever the drawing put into the corners.
        canvas.ClipToRoundedSquare(0.18f);
    });
    return sprite;
}

std::vector<engine::Sprite> IconArt::RuleIcons() {
    std::vector<engine::Sprite> icons;
    // Walks the enum by value, so the rules must stay consecutive between these two members. A
    // rule added outside that range would get no icon here.
    for (int value = int(STATUS::STAT_WEARING_MASK); value <= int(STATUS::STAT_NOT_SICK_DIZZY); ++value)
        icons.push_back(Icon(STATUS(value)));
    return icons;
}

/*
 * Draws the pattern of marks that belongs to a skin colour. Paint strokes it into a chosen
 * rectangle of a canvas, and Texture uses the same code over a whole canvas to make a deferred
 * body texture, so a pattern changed in Paint changes in both uses.
 */
#include "scene/art/SkinMarks.h"

#include "scene/art/PixelCanvas.h"

using Enums::SKINCOLOR;

namespace {

// Marks repeated across the patient's skin: few and bold, to read on a figure across the road.
constexpr int kBodyRepeats = 8;
constexpr int kTextureSize = 128;

}  // namespace

void SkinMarks::Paint(PixelCanvas& c, SKINCOLOR skin, glm::vec2 min, glm::vec2 max, const glm::vec4& ink,
                      int repeats) {
    const glm::vec2 size = max - min;
    const float step = 1.0f / float(repeats);
    auto at = [&](float x, float y) { return min + glm::vec2(x, y) * size; };
    // Stroke width follows the spacing: 8 repeats across a full canvas give 0.125, so a green
    // stripe is 0.0375 thick. Strokes are not clipped to the rectangle, and their round ends reach
    // past it by half their width.
    const float width = step * size.x;
    for (int i = 0; i < repeats; ++i) {
        const float y = (float(i) + 0.5f) * step;
        switch (skin) {
            case SKINCOLOR::SKIN_GREEN:
                c.Line(at(0.0f, y), at(1.0f, y), width * 0.3f, ink);
                break;
            case SKINCOLOR::SKIN_BLUE:
                for (int j = 0; j < repeats; ++j) {
                    const float x = float(j) * step;
                    // One zigzag tooth, up and then down, since y grows downwards. It ends at the
                    // height where the next one starts, so the row joins up.
                    c.Line(at(x, y + step * 0.25f), at(x + step * 0.5f, y - step * 0.25f), width * 0.2f, ink);
                    c.Line(at(x + step * 0.5f, y - step * 0.25f), at(x + step, y + step * 0.25f),
                           width * 0.2f, ink);
                }
                break;
            case SKINCOLOR::SKIN_HEPATITIS: {
                const float x = float(i) * step;
                // Slanted lines working in from two opposite corners. At i = 0 both have no length
                // and leave a dot in their corner.
                c.Line(at(x, 0.0f), at(0.0f, x), width * 0.22f, ink);
                c.Line(at(1.0f, 1.0f - x), at(1.0f - x, 1.0f), width * 0.22f, ink);
                break;
            }
            case SKINCOLOR::SKIN_POX:
            case SKINCOLOR::NONE:
                return;
        }
    }
}

std::shared_ptr<engine::Texture> SkinMarks::Texture(SKINCOLOR skin) {
    // These two have no line pattern, so callers must be ready for a null texture.
    if (skin == SKINCOLOR::NONE || skin == SKINCOLOR::SKIN_POX) return nullptr;
    // Painted when the first patient of that colour is drawn.
    return PixelCanvas::Later(kTextureSize, [skin](PixelCanvas& c) {
        // White ground with mid-grey ink gives the picture light and dark but no hue of its own.
        c.Fill(glm::vec4(1.0f));
        Paint(c, skin, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, kBodyRepeats);
    });
}

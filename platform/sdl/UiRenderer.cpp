/*
 * Draws the UI in two passes over one ordered list of graphics: the first puts pictures on the
 * atlas pages, the second turns graphics into triangles for the batch. Images become a quad, a
 * nine-part grid or a pie, and text goes through the layout in pixels. PictureFor chooses between
 * an atlas page, a texture of its own and plain colour, and the drawing code maps its coordinates
 * through that choice without knowing which it got. CoversViewport answers its question from the
 * same list without drawing.
 */
#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The third component of 1 lets the matrix's translation take effect.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

// Textures keep their top row first; a sprite's uv (0, 0) is its bottom-left corner.
glm::vec2 SpriteUv(glm::vec2 uv) {
    return {uv.x, 1.0f - uv.y};
}

// glm matrices are indexed by column, so m[2] is the translation.
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 Scale(float s) {
    return glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
}

// Null means plain colour to the callers. The cast is unchecked and relies on the payload being a
// Texture.
std::shared_ptr<const Texture> SpriteTexture(const Image& image) {
    const auto& sprite = image.sprite();
    if (!sprite || !sprite->payload) return nullptr;
    return std::static_pointer_cast<const Texture>(sprite->payload);
}

// Where a ray from the middle of the unit square at `angle` leaves it.
glm::vec2 SquareEdge(float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Stretches the direction until its longer component reaches 0.5: angle 0 gives (1, 0.5) and
    // 45 degrees gives the corner (1, 1). The larger of the two is at least about 0.7, so the
    // division cannot hit zero.
    float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

// Thresholds rather than equality, so the alignment point need not be an exact value.
TextLayout::Horizontal HorizontalOf(Text::Alignment a) {
    glm::vec2 p = Text::AlignmentPoint(a);
    return p.x < 0.25f ? TextLayout::Horizontal::Left
                       : (p.x > 0.75f ? TextLayout::Horizontal::Right : TextLayout::Horizontal::Center);
}

TextLayout::Vertical VerticalOf(Text::Alignment a) {
    glm::vec2 p = Text::AlignmentPoint(a);
    return p.y > 0.75f ? TextLayout::Vertical::Top
                       : (p.y < 0.25f ? TextLayout::Vertical::Bottom : TextLayout::Vertical::Middle);
}

}  // namespace

// Applied right to left: the graphic's own transform first, then the canvas scale.
glm::mat3 UiRenderer::LocalToPixels(const glm::mat3& localToCanvas, float scale) {
    return Scale(scale) * localToCanvas;
}

void UiRenderer::Render(World& world, const GlViewport& viewport) {
    const std::vector<DrawOrder::Item> items = DrawOrder::Collect(world);
    PlacePictures(items);
    batch_.Begin(viewport);
    for (const DrawOrder::Item& item : items) {
        const RectTransform* rt = item.graphic->rectTransform();
        if (!rt || !item.canvas) continue;
        float scale = item.canvas->scaleFactor();
        if (item.clip) {
            const Rect& c = *item.clip;
            // The clip rectangle is in canvas units and becomes min and max corners in pixels.
            batch_.SetClip(glm::vec4(c.x, c.y, c.x + c.width, c.y + c.height) * scale);
        } else {
            // Without this the previous graphic's mask would stay in force.
            batch_.SetClip(std::nullopt);
        }
        glm::mat3 localToCanvas = rt->localToCanvas();
        // Text gets the matrix and the scale apart, because it is laid out at pixel size. A
        // graphic of another kind draws nothing.
        if (const auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*image, LocalToPixels(localToCanvas, scale));
        else if (const auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawText(*text, localToCanvas, scale);
    }
    batch_.End();
    // Cleared only after the whole pass, so all graphics of the first frame take the same path.
    firstPicture_ = false;
    // Room of pictures nobody holds any more goes every few seconds.
    if (++frame_ % 300 == 0) atlas_.Sweep();
}

void UiRenderer::PlacePictures(const std::vector<DrawOrder::Item>& items) {
    if (!atlasEnabled_) return;
    for (const DrawOrder::Item& item : items) {
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        // DrawImage skips invisible images as well, so they need no room on a page.
        if (!image || image->drawColor().vec4().w <= 0.0f) continue;
        // Cheap to repeat each frame: a picture whose revision has not changed returns early.
        if (std::shared_ptr<const Texture> texture = SpriteTexture(*image)) atlas_.Place(texture);
    }
}

UiRenderer::Picture UiRenderer::PictureFor(const std::shared_ptr<const Texture>& texture) {
    // A texture with an empty side counts as no picture.
    const bool none = !texture || texture->width() == 0 || texture->height() == 0;
    // Without a picture the white texel changes nothing, so plain colour draws the same.
    if (none && !firstPicture_) return Picture{0, {}, GlBatch2D::Sampling::Plain};
    // The first picture's plain colour keeps the white texel: a page is sampled through its mipmaps,
    // dearer over a whole loading screen.
    if (atlasEnabled_ && !none)
        if (const auto place = atlas_.Find(texture.get()))
            return Picture{place->texture, *place, GlBatch2D::Sampling::Rgba};
    // Also taken by pictures the atlas does not hold, such as large or often changing ones. The
    // default placement, offset 0 and scale 1, leaves their coordinates alone.
    return Picture{resources_.TextureFor(texture), {}, GlBatch2D::Sampling::Rgba};
}

// Errs towards false: one image must cover everything alone, so two halves side by side do not
// count.
bool UiRenderer::CoversViewport(const World& world, const GlViewport& viewport) {
    for (const DrawOrder::Item& item : DrawOrder::Collect(world)) {
        const auto* image = dynamic_cast<const Image*>(item.graphic);
        const RectTransform* rt = item.graphic->rectTransform();
        if (!image || !rt || !item.canvas || item.clip || image->type() == Image::Type::Filled) continue;
        if (image->drawColor().vec4().w < 1.0f) continue;
        const std::shared_ptr<const Texture> texture = SpriteTexture(*image);
        // An image without a texture is plain colour, and its alpha was tested above.
        if (texture && texture->HasTransparency()) continue;
        const glm::mat3 toPixels = LocalToPixels(rt->localToCanvas(), item.canvas->scaleFactor());
        // These terms are nonzero under rotation or shear, where the bounding box computed below
        // could be larger than the image itself.
        if (toPixels[0][1] != 0.0f || toPixels[1][0] != 0.0f) continue;
        const Rect r = image->drawRect();
        const glm::vec2 a = Apply(toPixels, {r.x, r.y}), b = Apply(toPixels, {r.x + r.width, r.y + r.height});
        // Mirroring and half turns pass the test above but swap the corners, so they are sorted
        // here.
        const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
        if (lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= float(viewport.width) && hi.y >= float(viewport.height))
            return true;
    }
    return false;
}

void UiRenderer::DrawImage(const Image& image, const glm::mat3& toPixels) {
    Color c = image.drawColor();
    glm::vec4 color = c.vec4();
    if (color.w <= 0.0f) return;
    std::shared_ptr<const Texture> texture = SpriteTexture(image);
    const Picture picture = PictureFor(texture);
    Rect r = image.drawRect();
    // If a condition fails, the image is drawn below as one stretched quad; with no texture that
    // looks the same.
    if (image.type() == Image::Type::Sliced && image.sprite() && image.sprite()->sliced() && texture) {
        DrawSliced(image, *image.sprite(), toPixels, color, texture, picture);
        return;
    }
    // One range serves both the rectangle and the picture, so a partial fill crops the picture
    // instead of squashing it. Filling 0.3 from the right sets uvMin.x to 0.7 and shows the right
    // 30% of both.
    glm::vec2 uvMin{0, 0}, uvMax{1, 1};
    if (image.type() == Image::Type::Filled) {
        float amount = image.fillAmount();
        if (amount <= 0.0f) return;
        switch (image.fillMethod()) {
            case Image::FillMethod::Horizontal:
                if (image.fillOrigin() == Image::FillOrigin::Right)
                    uvMin.x = 1.0f - amount;
                else
                    uvMax.x = amount;
                break;
            case Image::FillMethod::Vertical:
                if (image.fillOrigin() == Image::FillOrigin::Top)
                    uvMin.y = 1.0f - amount;
                else
                    uvMax.y = amount;
                break;
            case Image::FillMethod::Radial360:
                // A full circle is the whole rectangle, so it falls through to the single quad.
                if (amount < 1.0f) {
                    DrawRadial(image, toPixels, color, picture);
                    return;
                }
                break;
        }
    }
    auto at = [&](glm::vec2 uv) {
        return GlBatch2D::Vertex{Apply(toPixels, r.min() + uv * r.size()), picture.Uv(SpriteUv(uv)), color};
    };
    GlBatch2D::Vertex quad[4] = {at(uvMin), at({uvMax.x, uvMin.y}), at(uvMax), at({uvMin.x, uvMax.y})};
    batch_.Quad(quad, picture.texture, picture.sampling);
}

// Cuts rectangle and picture at four positions per axis and draws the cells between them. The
// border is read without a test, so sliced() must be checked first, as DrawImage does.
void UiRenderer::DrawSliced(const Image& image, const Sprite& sprite, const glm::mat3& toPixels,
                            const glm::vec4& color, const std::shared_ptr<const Texture>& texture,
                            const Picture& picture) {
    Rect r = image.drawRect();
    const Sprite::Border& b = *sprite.border;
    float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.0f;
    // At least 1, as the texture cuts below divide by it.
    glm::vec2 size = glm::max(sprite.size, glm::vec2(1.0f));
    // Borders keep their size in canvas units; a rectangle too small for both shrinks them evenly.
    glm::vec2 lo{b.left / ppu, b.bottom / ppu}, hi{b.right / ppu, b.top / ppu};
    glm::vec2 room = r.size();
    // The axes shrink separately. Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20
    // each, which leaves no middle. The test against zero prevents a division by zero when there
    // are no borders.
    glm::vec2 fit{lo.x + hi.x > room.x && lo.x + hi.x > 0 ? room.x / (lo.x + hi.x) : 1.0f,
                  lo.y + hi.y > room.y && lo.y + hi.y > 0 ? room.y / (lo.y + hi.y) : 1.0f};
    lo *= fit;
    hi *= fit;
    const float xs[4] = {r.x, r.x + lo.x, r.x + r.width - hi.x, r.x + r.width};
    const float ys[4] = {r.y, r.y + lo.y, r.y + r.height - hi.y, r.y + r.height};
    // Taken from the unshrunk borders, so a tight rectangle squeezes the border art rather than
    // cropping it. Borders of 16 on a sprite 64 wide cut at 0.25 and 0.75.
    const float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
    const float vs[4] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
    auto cell = [&](int i, int j, const glm::vec4& tint, const Picture& from) {
        // Missing borders and a squeezed-out middle give empty cells, which are skipped.
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) return;
        auto at = [&](int x, int y) {
            return GlBatch2D::Vertex{Apply(toPixels, {xs[x], ys[y]}), from.Uv(SpriteUv({us[x], vs[y]})),
                                     tint};
        };
        GlBatch2D::Vertex quad[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
        batch_.Quad(quad, from.texture, from.sampling);
    };
    // A middle of one colour can be drawn without sampling. The first frame does not ask, since
    // plain drawing would bring in a second program.
    const std::optional<glm::vec4> flatMiddle =
        firstPicture_ ? std::nullopt : slicedCentres_.Flat(texture, {us[1], vs[1]}, {us[2], vs[2]});
    // The cells do not overlap, so a flat middle can go last and break the batch only once.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (i != 1 || j != 1 || !flatMiddle) cell(i, j, color, picture);
    // Tint times the flat colour stands for what sampling the middle would have given.
    if (flatMiddle) cell(1, 1, color * *flatMiddle, Picture{0, {}, GlBatch2D::Sampling::Plain});
}

// Draws a fan around the centre. Half a turn clockwise from the bottom has steps at 0, 45, 135 and
// 180 degrees, so three triangles cover the left half. DrawImage calls it only for amounts between
// 0 and 1.
void UiRenderer::DrawRadial(const Image& image, const glm::mat3& toPixels, const glm::vec4& color,
                            const Picture& picture) {
    constexpr float kPi = std::numbers::pi_v<float>;
    float start = 0;
    // Angles run counterclockwise from the right, with y up.
    switch (image.fillOrigin()) {
        case Image::FillOrigin::Bottom:
            start = -0.5f * kPi;
            break;
        case Image::FillOrigin::Right:
            start = 0;
            break;
        case Image::FillOrigin::Top:
            start = 0.5f * kPi;
            break;
        case Image::FillOrigin::Left:
            start = kPi;
            break;
    }
    float sweep = image.fillAmount() * 2 * kPi;
    float direction = image.fillClockwise() ? -1.0f : 1.0f;
    // The pie's outline: both ends of the sweep plus every square corner inside it, so the fan follows
    // the edges exactly instead of cutting corners.
    std::vector<float> steps = {0.0f, sweep};
    for (int k = 0; k < 4; ++k) {
        float corner = kPi * 0.25f + kPi * 0.5f * float(k);
        // How far along the sweep the corner lies. fmod keeps the sign of its input, and the added
        // two turns make that positive for all origins and both directions.
        float along = std::fmod((corner - start) * direction + 4 * kPi, 2 * kPi);
        // Strict bounds: a corner at either end would only add a triangle without area.
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    // Corners are found in angle order, which need not be sweep order.
    std::sort(steps.begin(), steps.end());
    Rect r = image.drawRect();
    auto at = [&](glm::vec2 uv) {
        return GlBatch2D::Vertex{Apply(toPixels, r.min() + uv * r.size()), picture.Uv(SpriteUv(uv)), color};
    };
    GlBatch2D::Vertex centre = at({0.5f, 0.5f});
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        glm::vec2 a = SquareEdge(start + direction * steps[i]);
        glm::vec2 b = SquareEdge(start + direction * steps[i + 1]);
        batch_.Triangle(centre, at(a), at(b), picture.texture, picture.sampling);
    }
}

void UiRenderer::DrawText(const Text& text, const glm::mat3& localToCanvas, float scale) {
    // A zero scale could not be undone by the division in the matrix further down.
    if (!text_.available() || scale <= 0) return;
    const RectTransform* rt = text.rectTransform();
    Rect r = rt->rect();
    Color tint = text.tint();
    std::vector<TextLayout::Run> runs;
    for (const TextRun& run : text.runs()) {
        Color c = run.color * tint;
        // An empty run in front would otherwise set the height of blank lines at the start.
        if (run.text.empty()) continue;
        // The font size is scaled here, so glyphs are measured at their final pixel size unless
        // the graphic itself is scaled.
        runs.push_back({run.text, c.vec4(), run.fontSize * scale, run.bold});
    }
    if (runs.empty()) return;
    TextLayout::Box box;
    box.size = r.size() * scale;
    box.horizontal = HorizontalOf(text.alignment());
    box.vertical = VerticalOf(text.alignment());
    box.wrap = text.wraps();
    box.lineSpacing = text.lineSpacing();
    box.truncate = text.verticalOverflow() == Text::VerticalOverflow::Truncate;
    TextLayout::Result laid = text_.layout().Layout(runs, box);
    // Box pixels → local canvas units → canvas → viewport pixels.
    glm::mat3 toPixels = Scale(scale) * localToCanvas * Translate(r.min()) * Scale(1.0f / scale);
    // At scale 2 a rectangle 100 wide was laid out in 200 pixels. The matrix halves that, moves it
    // to the rectangle's corner, applies the graphic's transform and doubles it again, so rotation
    // acts in canvas units.
    text_.Draw(batch_, laid, toPixels);
}

}  // namespace engine

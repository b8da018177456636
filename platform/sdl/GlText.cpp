/*
 * Loads the two faces once, in the constructor, and turns laid-out glyphs into textured quads.
 * Draw asks AtlasFor for the atlas of each glyph's face and size, scales and places the glyph's
 * four corners, and passes them to the batch. Atlases stay in a map keyed by face and baked size,
 * so later draws reuse them.
 */
#include "platform/sdl/GlText.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/Log.h"
#include "platform/sdl/Font.h"

namespace engine {

namespace {

std::unique_ptr<Font> FindFont(const std::string& file, std::string& errors) {
    for (const std::string& dir : GlText::FontDirectories()) {
        std::filesystem::path path = std::filesystem::path(dir) / file;
        std::error_code ec;
        // With the error code overload a directory that cannot be read counts as a miss instead of
        // throwing.
        if (!std::filesystem::exists(path, ec)) continue;
        std::string error;
        if (auto font = Font::Load(path, error)) return font;
        // A file that exists but fails to load leaves its reason here, and the search goes on to
        // the next directory.
        errors += error + "; ";
    }
    return nullptr;
}

// Atlases are baked at a few sizes and scaled a little, so a text that animates its size does not
// bake a new atlas every frame.
int BakeSize(float pixelSize) {
    int px = int(std::lround(pixelSize));
    if (px <= 48) return std::max(px, 6);
    // Rounds to the nearest multiple of 8: 51 gives 48, 52 gives 56.
    return std::min((px + 4) / 8 * 8, 200);
}

}  // namespace

std::vector<std::string> GlText::FontDirectories() {
    std::vector<std::string> dirs;
    if (const char* custom = std::getenv("CHECKPOINT_FONT_DIR")) dirs.emplace_back(custom);
    dirs.insert(dirs.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                             "/usr/share/fonts/TTF", "/usr/local/share/fonts"});
    return dirs;
}

GlText::GlText() : layout_(nullptr, nullptr) {
    std::string errors;
    regular_ = FindFont("DejaVuSans.ttf", errors);
    bold_ = FindFont("DejaVuSans-Bold.ttf", errors);
    if (!regular_) {
        std::string where;
        for (const std::string& dir : FontDirectories())
            where += (where.empty() ? "" : ", ") + dir;
        Log::Error("UI text is off: DejaVuSans.ttf was not found in " + where + " (" + errors +
                   "install the fonts-dejavu-core package or set CHECKPOINT_FONT_DIR)");
        // Dropped before the layout gets its pointers, so without the regular face it is given
        // neither.
        bold_.reset();
    } else if (!bold_) {
        Log::Warning("DejaVuSans-Bold.ttf not found; bold text draws in the regular face");
    }
    layout_ = TextLayout(regular_.get(), bold_.get());
}

GlText::~GlText() = default;

const FontAtlas& GlText::AtlasFor(bool bold, float pixelSize) {
    // Without a bold face, bold text shares the regular key and no duplicate atlas is baked. The
    // regular face is dereferenced unchecked, so callers test available() first.
    bool useBold = bold && bold_;
    auto key = std::make_pair(useBold, BakeSize(pixelSize));
    auto& slot = atlases_[key];
    if (!slot) slot = std::make_unique<FontAtlas>(useBold ? *bold_ : *regular_, float(key.second));
    return *slot;
}

void GlText::Draw(GlBatch2D& batch, const TextLayout::Result& laid, const glm::mat3& boxToViewport) {
    if (!available()) return;
    auto place = [&](glm::vec2 p) { return glm::vec2(boxToViewport * glm::vec3(p, 1.0f)); };
    for (const TextLayout::Glyph& g : laid.glyphs) {
        const FontAtlas& atlas = AtlasFor(g.bold, g.size);
        if (!atlas.ok()) continue;
        const FontAtlas::Glyph& glyph = atlas.Find(g.codepoint);
        // Each glyph carries its own pen position, so skipping an empty one shifts nothing after
        // it.
        if (glyph.size.x <= 0 || glyph.size.y <= 0) continue;
        // From baked pixels to the wanted size: 52 from an atlas 56 high gives about 0.93.
        float k = g.size / atlas.pixelHeight();
        glm::vec2 lo = g.pen + glyph.offset * k, hi = lo + glyph.size * k;
        GlBatch2D::Vertex quad[4] = {
            {place(lo), glyph.uvMin, g.color},
            {place({hi.x, lo.y}), {glyph.uvMax.x, glyph.uvMin.y}, g.color},
            {place(hi), glyph.uvMax, g.color},
            {place({lo.x, hi.y}), {glyph.uvMin.x, glyph.uvMax.y}, g.color},
        };
        batch.Quad(quad, atlas.texture(), GlBatch2D::Sampling::Coverage);
    }
}

}  // namespace engine

/*
 * Bakes a font's glyphs into one square texture and keeps, for each character, the quad and
 * texture coordinates needed to draw it. The constructor does all the work: it packs three ranges
 * into a bitmap in memory, converts stb's boxes to the UI's y-up layout, then uploads the bitmap.
 * It needs a current GL context, as does the destructor. Find only reads the finished table.
 */
#include "platform/sdl/FontAtlas.h"

#include <vector>

#include <stb_truetype.h>

#include "platform/sdl/Font.h"

namespace engine {

namespace {

// Beyond Latin-1: dashes, quotes, ellipsis, bullets, the euro and a few symbols for buttons and scores.
const std::vector<int>& ExtraCodepoints() {
    static const std::vector<int> extra = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                           0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606,
                                           0x2665, 0x2713, 0x2714, 0x2715, 0x2716, 0x25B6, 0x25C0, 0x00D7};
    return extra;
}

}  // namespace

FontAtlas::FontAtlas(const Font& font, float pixelHeight) : pixelHeight_(pixelHeight) {
    // The ranges below hold bare pointers into these arrays, so the arrays must keep their size
    // until packing is done.
    std::vector<stbtt_packedchar> ascii(95), latin(96), extra(ExtraCodepoints().size());
    std::vector<stbtt_pack_range> ranges(3);
    ranges[0] = {pixelHeight, 32, nullptr, 95, ascii.data(), 0, 0};
    ranges[1] = {pixelHeight, 160, nullptr, 96, latin.data(), 0, 0};
    ranges[2] = {pixelHeight, 0, const_cast<int*>(ExtraCodepoints().data()), int(extra.size()), extra.data(),
                 0,           0};

    // Small text gets horizontal oversampling so thin stems stay crisp when the quad lands between pixels.
    unsigned oversample = pixelHeight < 40 ? 2 : 1;
    int side = 256;
    std::vector<unsigned char> bitmap;
    bool packed = false;
    while (!packed && side <= 4096) {
        // Each try starts over on an empty bitmap with twice the side, 256, 512 and so on up to
        // 4096, until all glyphs fit.
        bitmap.assign(size_t(side) * size_t(side), 0);
        stbtt_pack_context context;
        if (!stbtt_PackBegin(&context, bitmap.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&context, oversample, 1);
        packed = stbtt_PackFontRanges(&context, font.data(), 0, ranges.data(), int(ranges.size())) != 0;
        stbtt_PackEnd(&context);
        if (!packed) side *= 2;
    }
    // No texture and no glyphs are left in this case: ok() is false and Find returns the blank
    // glyph.
    if (!packed) return;

    auto add = [&](int codepoint, const stbtt_packedchar& c) {
        // A space has an empty box too, but its advance keeps it in the table.
        if (c.x1 <= c.x0 && c.xadvance == 0) return;
        float inv = 1.0f / float(side);
        Glyph g;
        // stb measures y down from the baseline; the UI counts y up.
        g.offset = {c.xoff, -c.yoff2};
        g.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
        // The bitmap's top row is uploaded first, so a glyph's bottom has the larger v: rows 10 to
        // 30 of 256 give uvMin.y 30/256 and uvMax.y 10/256.
        g.uvMin = {float(c.x0) * inv, float(c.y1) * inv};
        g.uvMax = {float(c.x1) * inv, float(c.y0) * inv};
        g.advance = c.xadvance;
        glyphs_[unsigned(codepoint)] = g;
    };
    for (int i = 0; i < 95; ++i)
        add(32 + i, ascii[size_t(i)]);
    for (int i = 0; i < 96; ++i)
        add(160 + i, latin[size_t(i)]);
    // Symbols the font lacks stay out of the table, so that Find falls back to '?' for them.
    for (size_t i = 0; i < extra.size(); ++i)
        if (font.HasGlyph(unsigned(ExtraCodepoints()[i]))) add(ExtraCodepoints()[i], extra[i]);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    // Only level 0 is uploaded, and GL's default minifying filter would need mipmaps to sample the
    // texture at all.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

const FontAtlas::Glyph& FontAtlas::Find(unsigned codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    auto question = glyphs_.find('?');
    return question != glyphs_.end() ? question->second : blank_;
}

}  // namespace engine

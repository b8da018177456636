#include "platform/sdl/Font.h"

#include <fstream>

#include <stb_truetype.h>

namespace engine {

struct Font::Face {
    stbtt_fontinfo info;
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0) {
        error = "cannot open font " + path.string();
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // In one read: byte by byte, the two faces cost milliseconds of the first frame.
    font->data_.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(font->data_.data()), size)) {
        error = "cannot read font " + path.string();
        return nullptr;
    }
    font->face_ = std::make_unique<Face>();
    font->name_ = path.filename().string();
    // The file is untrusted: stb reads offsets from it, so reject anything too short to hold a table
    // directory before handing it over.
    int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&font->face_->info, font->data_.data(), offset)) {
        error = "not a TrueType font: " + path.string();
        return nullptr;
    }
    return font;
}

const void* Font::info() const {
    return &face_->info;
}

Font::VerticalMetrics Font::Metrics(float pixelHeight) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    return {float(ascent) * scale, float(descent) * scale, float(gap) * scale};
}

float Font::Kerning(unsigned first, unsigned second, float pixelHeight) const {
    float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
    return float(stbtt_GetCodepointKernAdvance(&face_->info, int(first), int(second))) * scale;
}

float Font::Advance(unsigned codepoint, float pixelHeight) const {
    // What the atlas draws for a missing character, so layout and drawing agree.
    int glyph = stbtt_FindGlyphIndex(&face_->info, int(codepoint));
    if (glyph == 0) glyph = stbtt_FindGlyphIndex(&face_->info, '?');
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &bearing);
    return float(advance) * stbtt_ScaleForPixelHeight(&face_->info, pixelHeight);
}

bool Font::HasGlyph(unsigned codepoint) const {
    return stbtt_FindGlyphIndex(&face_->info, int(codepoint)) != 0;
}

}  // namespace engine

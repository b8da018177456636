#pragma once

#include <epoxy/gl.h>

#include <unordered_map>

#include <glm/glm.hpp>

namespace engine {

class Font;

// The glyphs of one font at one pixel height, packed into a single-channel GL texture: printable
// ASCII, Latin-1 and the punctuation and symbols the game's texts use.
class FontAtlas {
  public:
    FontAtlas(const Font& font, float pixelHeight);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    struct Glyph {
        glm::vec2 offset;  // from the pen on the baseline to the quad's bottom-left, y up, pixels
        glm::vec2 size;    // pixels
        glm::vec2 uvMin;   // GL texture coordinates of the quad's bottom-left
        glm::vec2 uvMax;
        float advance;
    };

    bool ok() const { return texture_ != 0; }
    GLuint texture() const { return texture_; }
    float pixelHeight() const { return pixelHeight_; }
    // Missing characters show as '?', so a gap in the font never silently drops text.
    const Glyph& Find(unsigned codepoint) const;

  private:
    std::unordered_map<unsigned, Glyph> glyphs_;
    Glyph blank_{};
    GLuint texture_ = 0;
    float pixelHeight_;
};

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <utility>

#include <glm/glm.hpp>

#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/GlBatch2D.h"
#include "platform/sdl/TextLayout.h"

namespace engine {

class Font;

// UI text: the DejaVu Sans faces (regular and bold) found on the system at start, laid out by
// TextLayout and drawn from glyph atlases baked on demand per pixel size. Without the fonts text is
// skipped, after one clear error, and everything else still draws.
class GlText {
  public:
    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    bool available() const { return regular_ != nullptr; }
    const TextLayout& layout() const { return layout_; }
    // Glyphs of `laid` (box pixels) placed by `boxToViewport`, an affine map into viewport pixels.
    void Draw(GlBatch2D& batch, const TextLayout::Result& laid, const glm::mat3& boxToViewport);
    size_t atlasCount() const { return atlases_.size(); }

    // Where the faces are looked for, first hit wins.
    static std::vector<std::string> FontDirectories();

  private:
    const FontAtlas& AtlasFor(bool bold, float pixelSize);

    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    TextLayout layout_;
    std::map<std::pair<bool, int>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine

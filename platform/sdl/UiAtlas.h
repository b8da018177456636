#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sdl/AtlasPacker.h"

namespace engine {

class Texture;

// The UI's small pictures packed on a few shared GL textures, so that consecutive pictures share a
// draw. Each picture keeps its mipmaps down to the level the margins allow, and its edge texels are
// repeated into its margin at every level, so filtering reads what clamping its own texture would.
// Tiled, point-filtered, large or odd-sized pictures, and pictures that keep changing, keep textures
// of their own (GlResources).
class UiAtlas {
  public:
    // Where a picture's texture coordinates (0..1, top row at 0) land on its page.
    struct Placement {
        GLuint texture = 0;
        glm::vec2 offset{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 Uv(glm::vec2 uv) const { return offset + uv * scale; }
    };

    UiAtlas();
    explicit UiAtlas(const AtlasPacker::Options& options);
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Whether a picture of this kind is ever packed.
    bool Suits(const Texture& texture) const;
    // Packs a new picture and uploads a changed one. This writes to the pages, and a software
    // rasteriser finishes every queued draw that reads a texture before it lets it change, so a frame
    // places all its pictures before its first draw.
    void Place(const std::shared_ptr<const Texture>& texture);
    // Where a placed, unchanged picture is; never writes.
    std::optional<Placement> Find(const Texture* texture) const;
    // Room of pictures nobody holds any more goes to later ones.
    void Sweep();

    int pageCount() const { return int(pages_.size()); }

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        uint64_t revision = 0;
        std::optional<AtlasPacker::Slot> slot;
        int changes = 0;
    };
    void Forget(Entry& entry);
    void Upload(const Texture& texture, const AtlasPacker::Slot& slot);
    // Makes or grows the page to the packer's; true when that uploaded its pictures again.
    bool FitPage(int page);
    GLuint NewPage(int height) const;

    AtlasPacker packer_;
    int levels_ = 1;
    std::vector<GLuint> pages_;
    std::vector<int> heights_;
    std::unordered_map<const Texture*, Entry> entries_;
};

}  // namespace engine

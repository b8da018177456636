#include "platform/sdl/UiAtlas.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "platform/sdl/MipChain.h"

namespace engine {

namespace {

// Larger pictures are few and would crowd the pages.
constexpr int kLargestPicture = 256;
// A picture that changes more often than this is a moving one (a video, say): re-uploading into a
// page the frames keep drawing from would stall them, so it gets a texture of its own.
constexpr int kChangesAllowed = 2;

// Pages 512 wide, growing 64 rows at a time; margins of 4 texels keep three mipmap levels (down to
// a quarter) clean, which is as far as the UI shrinks its pictures.
AtlasPacker::Options DefaultOptions() {
    AtlasPacker::Options options;
    options.width = 512;
    options.heightStep = 64;
    options.padding = 4;
    options.alignment = 4;
    return options;
}

int LevelsFor(int alignment) {
    int levels = 1;
    while ((alignment >>= 1) > 0)
        ++levels;
    return levels;
}

// One mipmap level of a picture with its edge texels repeated `margin` texels outward.
std::vector<uint8_t> Extruded(const uint8_t* rgba, int width, int height, int margin) {
    const int outWidth = width + 2 * margin, outHeight = height + 2 * margin;
    std::vector<uint8_t> out(size_t(outWidth) * size_t(outHeight) * 4);
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* row = rgba + size_t(std::clamp(y - margin, 0, height - 1)) * size_t(width) * 4;
        uint8_t* to = &out[size_t(y) * size_t(outWidth) * 4];
        for (int x = 0; x < outWidth; ++x) {
            const uint8_t* texel = row + size_t(std::clamp(x - margin, 0, width - 1)) * 4;
            std::copy(texel, texel + 4, to + size_t(x) * 4);
        }
    }
    return out;
}

}  // namespace

UiAtlas::UiAtlas() : UiAtlas(DefaultOptions()) {}

UiAtlas::UiAtlas(const AtlasPacker::Options& options)
    : packer_(options), levels_(LevelsFor(packer_.options().alignment)) {}

UiAtlas::~UiAtlas() {
    if (!pages_.empty()) glDeleteTextures(GLsizei(pages_.size()), pages_.data());
}

bool UiAtlas::Suits(const Texture& texture) const {
    const int w = texture.width(), h = texture.height();
    const int step = packer_.options().alignment;
    // Sides the alignment divides keep every kept mipmap level the picture's own, texel for texel.
    return !texture.repeat && !texture.pointFilter && w > 0 && h > 0 && w <= kLargestPicture &&
           h <= kLargestPicture && w % step == 0 && h % step == 0;
}

void UiAtlas::Place(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return;
    Entry& entry = entries_[texture.get()];
    const bool same = !entry.source.expired() && entry.source.lock() == texture;
    if (same && entry.revision == texture->revision()) return;
    if (!same) {
        Forget(entry);
        entry = Entry{texture, texture->revision(), std::nullopt, 0};
        if (!Suits(*texture)) return;
    } else {
        entry.revision = texture->revision();
        if (!entry.slot) return;  // kept out already
        if (++entry.changes > kChangesAllowed || !Suits(*texture)) {
            Forget(entry);
            return;
        }
        if (entry.slot->width != texture->width() || entry.slot->height != texture->height()) Forget(entry);
    }
    if (!entry.slot) entry.slot = packer_.Place(texture->width(), texture->height());
    if (!entry.slot) return;  // every page is full: the picture keeps its own texture
    if (!FitPage(entry.slot->page)) Upload(*texture, *entry.slot);
}

void UiAtlas::Forget(Entry& entry) {
    if (entry.slot) packer_.Free(*entry.slot);
    entry.slot.reset();
}

std::optional<UiAtlas::Placement> UiAtlas::Find(const Texture* texture) const {
    const auto it = entries_.find(texture);
    if (it == entries_.end() || !it->second.slot) return std::nullopt;
    const Entry& entry = it->second;
    const auto source = entry.source.lock();
    if (source.get() != texture || entry.revision != texture->revision()) return std::nullopt;
    const AtlasPacker::Slot& slot = *entry.slot;
    const size_t page = size_t(slot.page);
    if (page >= pages_.size() || heights_[page] != packer_.height(slot.page)) return std::nullopt;
    const glm::vec2 size{float(packer_.width()), float(heights_[page])};
    return Placement{pages_[page], glm::vec2(float(slot.x), float(slot.y)) / size,
                     glm::vec2(float(slot.width), float(slot.height)) / size};
}

void UiAtlas::Upload(const Texture& texture, const AtlasPacker::Slot& slot) {
    const int padding = packer_.options().padding;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pages_[size_t(slot.page)]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    MipChain::Level level{texture.width(), texture.height(), {}};
    const uint8_t* pixels = texture.pixels().data();
    for (int index = 0; index < levels_; ++index) {
        if (index > 0) {
            level = MipChain::Halve(pixels, level.width, level.height);
            pixels = level.rgba.data();
        }
        const int margin = padding >> index;
        const std::vector<uint8_t> block = Extruded(pixels, level.width, level.height, margin);
        glTexSubImage2D(GL_TEXTURE_2D, index, (slot.x - padding) >> index, (slot.y - padding) >> index,
                        level.width + 2 * margin, level.height + 2 * margin, GL_RGBA, GL_UNSIGNED_BYTE,
                        block.data());
    }
}

bool UiAtlas::FitPage(int page) {
    const int height = packer_.height(page);
    if (size_t(page) == pages_.size()) {
        pages_.push_back(NewPage(height));
        heights_.push_back(height);
        return false;
    }
    if (heights_[size_t(page)] == height) return false;
    // A page grows rather than a new one opening, so the batch keeps drawing from one texture. The
    // old page goes first, so the two are never held together, and its pictures go up again.
    glDeleteTextures(1, &pages_[size_t(page)]);
    pages_[size_t(page)] = NewPage(height);
    heights_[size_t(page)] = height;
    for (const auto& [key, entry] : entries_)
        if (entry.slot && entry.slot->page == page)
            if (const std::shared_ptr<const Texture> texture = entry.source.lock())
                Upload(*texture, *entry.slot);
    return true;
}

GLuint UiAtlas::NewPage(int height) const {
    GLuint page = 0;
    glGenTextures(1, &page);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, page);
    for (int index = 0; index < levels_; ++index)
        glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, packer_.width() >> index, height >> index, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels_ - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return page;
}

void UiAtlas::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Forget(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

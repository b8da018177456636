#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One TrueType face read from disk. Metrics are in pixels for a given pixel height (ascender to
// descender), the way the text layout asks for them.
class Font {
  public:
    // Nothing, with the reason in `error`, when the file is missing or not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct VerticalMetrics {
        float ascent;   // above the baseline, positive
        float descent;  // below the baseline, negative
        float lineGap;
    };
    VerticalMetrics Metrics(float pixelHeight) const;
    float Kerning(unsigned first, unsigned second, float pixelHeight) const;
    float Advance(unsigned codepoint, float pixelHeight) const;
    bool HasGlyph(unsigned codepoint) const;

    // For the glyph baker: the raw file and stb_truetype's face record.
    const unsigned char* data() const { return data_.data(); }
    const void* info() const;
    const std::string& name() const { return name_; }

  private:
    struct Face;
    Font() = default;

    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    std::string name_;
};

}  // namespace engine

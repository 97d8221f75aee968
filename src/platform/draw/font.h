// Fonts rasterized with stb_truetype (TrueType and CFF OpenType), glyphs cached on first use,
// and the text layout shared by every renderer: UTF-8, '#' as a line break, both alignments.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace flagshot {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

class Font {
 public:
  struct Glyph {
    int width = 0, height = 0;  // bitmap size
    int left = 0, top = 0;      // bitmap offset from the pen, top relative to the baseline
    double advance = 0;
    std::vector<unsigned char> coverage;  // width * height, 0..255
  };

  // nullptr when the file cannot be read or is not a font.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, double pixelHeight);
  ~Font();

  const Glyph& glyph(char32_t codepoint) const;
  double kerning(char32_t left, char32_t right) const;
  double pixelHeight() const { return pixelHeight_; }
  double ascent() const { return ascent_; }
  double lineHeight() const { return lineHeight_; }

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  double pixelHeight_ = 0, ascent_ = 0, lineHeight_ = 0;
  mutable std::map<char32_t, Glyph> glyphs_;
};

class FontRegistry {
 public:
  void add(const std::string& name, std::unique_ptr<Font> font);
  const Font* find(const std::string& name) const;

 private:
  std::map<std::string, std::unique_ptr<Font>> fonts_;
};

struct PlacedGlyph {
  const Font::Glyph* glyph;
  double x, y;  // top left of the glyph's bitmap, in the target's pixels
};

std::u32string decodeUtf8(std::string_view text);
// The width of the widest line of the text.
double textWidth(const Font& font, std::string_view utf8, double scale = 1.0);
// Lays out text at (x, y): each line aligned on x, the block aligned on y.
std::vector<PlacedGlyph> layoutText(const Font& font, std::string_view utf8, double x, double y,
                                    HAlign halign, VAlign valign, double scale = 1.0);

}  // namespace flagshot

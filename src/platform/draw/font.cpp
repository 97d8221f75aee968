/*
 * Loads TrueType fonts through stb_truetype, rasterizes glyphs on demand and lays text out as
 * placed glyphs. load() fixes the pixel height, and glyph() caches one bitmap per codepoint at
 * that size. Text is decoded from UTF-8, split at '#' and measured by lineWidth() before
 * layoutText() walks a pen along each line. The text scale changes advances and positions, not the
 * cached bitmaps.
 */
#include "platform/draw/font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <system_error>

#include <stb/stb_truetype.h>

namespace flagshot {

struct Font::Impl {
  // info points into these bytes, so they must stay in place and unchanged for as long as it is
  // used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float scale = 1;
  // Sprites with text may be painted on several threads at once (the window's first frame).
  std::mutex glyphs;
};

Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, double pixelHeight) {
  // In one read: taken a character at a time through a stream iterator, the larger font (700
  // KB) held the game's build, and so the first frame's painting, back by about 2 ms.
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size == 0) return nullptr;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->data.resize(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(impl->data.data()), static_cast<std::streamsize>(size)))
    return nullptr;
  int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) return nullptr;
  impl->scale = stbtt_ScaleForPixelHeight(&impl->info, static_cast<float>(pixelHeight));
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);
  std::unique_ptr<Font> font(new Font());
  font->pixelHeight_ = pixelHeight;
  font->ascent_ = ascent * impl->scale;
  // descent is negative below the baseline, so subtracting it adds height: 800, -200 and 100 at
  // scale 0.02 give 22 px.
  font->lineHeight_ = (ascent - descent + gap) * impl->scale;
  font->impl_ = std::move(impl);
  return font;
}

// The lock covers lookup, rasterizing and insertion, so two threads cannot build the same glyph at
// once. The reference outlives the lock and layoutText() keeps its address, so cached glyphs must
// not be moved or erased.
const Font::Glyph& Font::glyph(char32_t codepoint) const {
  std::lock_guard lock(impl_->glyphs);
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  const stbtt_fontinfo* info = &impl_->info;
  int index = stbtt_FindGlyphIndex(info, static_cast<int>(codepoint));
  int advance, bearing;
  stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
  g.advance = advance * impl_->scale;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(info, index, impl_->scale, impl_->scale, &x0, &y0, &x1, &y1);
  g.width = x1 - x0;
  g.height = y1 - y0;
  g.left = x0;
  g.top = y0;
  // A blank glyph such as a space has an empty box and keeps only its advance.
  if (g.width > 0 && g.height > 0) {
    g.coverage.resize(static_cast<size_t>(g.width) * g.height);
    stbtt_MakeGlyphBitmap(info, g.coverage.data(), g.width, g.height, g.width, impl_->scale,
                          impl_->scale, index);
  }
  return glyphs_.emplace(codepoint, std::move(g)).first->second;
}

double Font::kerning(char32_t left, char32_t right) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left),
                                       static_cast<int>(right)) *
         impl_->scale;
}

void FontRegistry::add(const std::string& name, std::unique_ptr<Font> font) {
  // Replacing a name destroys its former font, so no pointer from find() to that font may still be
  // in use.
  fonts_[name] = std::move(font);
}

const Font* FontRegistry::find(const std::string& name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second.get();
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and shifting in 0x29 gives
    // U+00E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only its first byte is skipped, so a valid character right behind it is
    // still read.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

namespace {
std::vector<std::u32string> splitLines(std::string_view utf8) {
  // Starting with one line gives empty text a line's height too; a trailing '#' adds an empty
  // line.
  std::vector<std::u32string> lines(1);
  for (char32_t c : decodeUtf8(utf8)) {
    if (c == U'#') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

double lineWidth(const Font& font, const std::u32string& line, double scale) {
  double width = 0;
  for (size_t k = 0; k < line.size(); ++k) {
    width += font.glyph(line[k]).advance * scale;
    // Kerning applies between pairs only, in step with the pen in layoutText(); a difference would
    // shift centred and right-aligned text.
    if (k + 1 < line.size()) width += font.kerning(line[k], line[k + 1]) * scale;
  }
  return width;
}
}  // namespace

double textWidth(const Font& font, std::string_view utf8, double scale) {
  double widest = 0;
  for (const std::u32string& line : splitLines(utf8))
    widest = std::max(widest, lineWidth(font, line, scale));
  return widest;
}

std::vector<PlacedGlyph> layoutText(const Font& font, std::string_view utf8, double x, double y,
                                    HAlign halign, VAlign valign, double scale) {
  std::vector<std::u32string> lines = splitLines(utf8);
  double lineHeight = font.lineHeight() * scale;
  double blockHeight = lineHeight * static_cast<double>(lines.size());
  double top = valign == VAlign::top      ? y
               : valign == VAlign::middle ? y - blockHeight / 2
                                          : y - blockHeight;
  std::vector<PlacedGlyph> out;
  for (size_t l = 0; l < lines.size(); ++l) {
    const std::u32string& line = lines[l];
    double width = lineWidth(font, line, scale);
    double pen = halign == HAlign::left ? x : halign == HAlign::center ? x - width / 2 : x - width;
    // With 22 px lines and an ascent of 16, two lines centred on y = 100 have their top at 78 and
    // baselines at 94 and 116.
    double baseline = top + lineHeight * static_cast<double>(l) + font.ascent() * scale;
    for (size_t k = 0; k < line.size(); ++k) {
      const Font::Glyph& g = font.glyph(line[k]);
      if (g.width > 0) out.push_back({&g, pen + g.left * scale, baseline + g.top * scale});
      pen += g.advance * scale;
      if (k + 1 < line.size()) pen += font.kerning(line[k], line[k + 1]) * scale;
    }
  }
  return out;
}

}  // namespace flagshot

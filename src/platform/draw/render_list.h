// A frame's draw commands expanded into textured triangles with per-vertex colour, the same
// input for the window and for screenshots so that both show the same picture. Each command's
// triangles stay findable, so that a painter can draw any run of commands on its own.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "platform/draw/canvas.h"
#include "platform/draw/font.h"
#include "platform/draw/image.h"

namespace flagshot {

// Laid out like SDL_Vertex: position, colour, texture coordinates in 0..1.
struct RenderVertex {
  float x, y;
  Rgba colour;
  float u, v;
};

class Sprite;

// Triangles in order: three indices each into the vertices. A run of them shares one texture,
// whose colour is multiplied by the vertex colour; without a texture the vertex colour is drawn
// as it is. Colours are straight alpha.
struct RenderLayer {
  struct Run {
    const Image* texture = nullptr;
    // Or a sprite's frame that the rasterizer paints in parts, as far as it samples it.
    const Sprite* parts = nullptr;
    int frame = 0;
    size_t first = 0, end = 0;  // indices
  };
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
  std::vector<Run> runs;
  void clear();
};

// A glyph's coverage and its outline mask, each an image of its own. Its samples then depend on
// the glyph alone, never on what was drawn before it: a picture painted in pieces over many
// frames equals one painted at once. Each side is a power of two with a clear border, so that
// texture coordinates are exact and the samples past the glyph's edge find nothing.
struct GlyphLook {
  static constexpr int kOutline = 3;  // outline radius, pixels
  static constexpr int kPad = 4;      // room around a glyph for its outline
  Image fill, outline;
  int fillX = 0, fillY = 0;        // the glyph's bitmap in `fill`
  int outlineX = 0, outlineY = 0;  // the mask, kPad larger on every side, in `outline`
  static GlyphLook of(const Font::Glyph& glyph);
};

// The room pixels a command's triangles reach (empty when it draws nothing).
struct Extent {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;
  void add(float x, float y);
};

class RenderList {
 public:
  // Where a command's triangles went: the layer over the bars or the room's, and their indices.
  struct Placed {
    bool overBars = false;
    size_t first = 0, end = 0;
  };

  void build(const std::vector<DrawCommand>& commands);
  // The room's triangles, and what the commands drawn over the bars make: drawn after the rest,
  // and not kept to the room.
  const RenderLayer& room() const { return room_; }
  const RenderLayer& over() const { return over_; }
  // Where the commands' triangles reach, as a few boxes each: one around a command's compact
  // parts, and a row of small ones along a long, thin part (an aim line, a turned cue), whose
  // one box would be mostly empty. Command i's are boxes()[boxEnds()[i - 1] .. boxEnds()[i]).
  const std::vector<Extent>& boxes() const { return boxes_; }
  const std::vector<size_t>& boxEnds() const { return boxEnds_; }
  const std::vector<Placed>& placed() const { return placed_; }
  // The indices of the room's triangles of commands [from, to).
  std::pair<size_t, size_t> roomSpan(size_t from, size_t to) const;

 private:
  RenderLayer& layer() { return overBars_ ? over_ : room_; }
  void quad(const Image* texture, const RenderVertex (&corners)[4], const Sprite* parts = nullptr,
            int frame = 0);
  void add(const DrawSpriteCmd& c);
  void add(const DrawTextCmd& c);
  void add(const DrawLineCmd& c);
  void add(const DrawRectCmd& c);
  const GlyphLook& look(const Font::Glyph& glyph);

  RenderLayer room_, over_;
  bool overBars_ = false;  // the command being added goes over the bars
  std::vector<Extent> boxes_;
  std::vector<size_t> boxEnds_;  // each command's boxes end here
  Extent compact_;               // the command being added: its compact parts
  std::vector<Placed> placed_;
  std::vector<size_t> roomEnds_;  // the room layer's index count after each command
  std::map<const Font::Glyph*, GlyphLook> glyphs_;
};

}  // namespace flagshot

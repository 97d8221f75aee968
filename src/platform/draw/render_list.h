// A frame's draw commands expanded into textured triangles with per-vertex colour, the same
// input for the window and for screenshots so that both show the same picture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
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

// Triangles sharing one texture. The texture's colour is multiplied by the vertex colour;
// without a texture the vertex colour is drawn as it is. Colours are straight alpha.
struct RenderBatch {
  const Image* texture = nullptr;
  // Changes whenever the texture's pixels change (glyph atlases fill up as text is drawn).
  uint64_t revision = 0;
  std::vector<RenderVertex> vertices;
  std::vector<int> indices;
};

// Glyph bitmaps of one font packed into a few pages, with an outline mask beside each glyph.
class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kOutline = 3;  // outline radius, pixels
  static constexpr int kPad = 4;      // room around a glyph for its outline
  struct Cell {
    int page = 0;
    int x = 0, y = 0;    // glyph bitmap in the page
    int ox = 0, oy = 0;  // outline mask, kPad larger on every side
  };
  struct Page {
    Image image;
    uint64_t revision = 1;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };

  const Cell& cell(const Font::Glyph& glyph);
  const Page& page(int index) const { return *pages_[static_cast<size_t>(index)]; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  void place(int w, int h, int& page, int& x, int& y);
  std::vector<std::unique_ptr<Page>> pages_;
  std::map<const Font::Glyph*, Cell> cells_;
};

// The room pixels a command's triangles reach (empty when it draws nothing).
struct Extent {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool empty = true;
  void add(float x, float y);
};

class RenderList {
 public:
  void build(const std::vector<DrawCommand>& commands);
  const std::vector<RenderBatch>& batches() const { return batches_; }
  // What the commands drawn over the bars make: drawn after the rest, and not kept to the room.
  const std::vector<RenderBatch>& overBatches() const { return overBatches_; }
  // One per command, in order.
  const std::vector<Extent>& extents() const { return extents_; }

 private:
  RenderBatch& batchFor(const Image* texture, uint64_t revision);
  void quad(RenderBatch& b, const RenderVertex (&corners)[4]);
  void add(const DrawSpriteCmd& c);
  void add(const DrawTextCmd& c);
  void add(const DrawLineCmd& c);
  void add(const DrawRectCmd& c);

  std::vector<RenderBatch> batches_, overBatches_;
  bool overBars_ = false;  // the command being added goes over the bars
  std::vector<Extent> extents_;
  std::map<const Font*, GlyphAtlas> atlases_;
};

}  // namespace flagshot

/*
 * Expands draw commands into indexed triangles in two layers, one for the room and one for what is
 * drawn over the bars. build() picks the layer for a command, then sends it to the add() overload
 * for its type, and these shape their corners and hand them to quad(). quad() appends to the
 * current layer and notes where the triangles reach, so it relies on overBars_ and compact_ having
 * been set for the command. Glyph images outlive a build, while everything else is made anew each
 * time.
 */
#include "platform/draw/render_list.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/draw/sprite.h"
#include "platform/math/numbers.h"

namespace flagshot {

namespace {

constexpr Colour kOutlineColour = fromHex(0x1A1A1A);
constexpr double kOutlineAlpha = 0.85;

uint8_t alphaByte(double alpha) {
  // Clamped before rounding, so that the cast can't wrap: 0.85 gives 216.75 and so 217, and 1.2
  // gives 255.
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// A clear image with room for `w` x `h` and a pixel to spare on every side.
Image clearImage(int w, int h) {
  // The two extra pixels are counted before rounding up: a side of 14 gets 16, a side of 15 gets
  // 32.
  return Image(static_cast<int>(std::bit_ceil(static_cast<unsigned>(w + 2))),
               static_cast<int>(std::bit_ceil(static_cast<unsigned>(h + 2))));
}

// Coverage grown by a disc of the outline's radius, anti-aliased at its rim.
void paintOutline(const Font::Glyph& g, Image& image, int ox, int oy) {
  constexpr int r = GlyphLook::kOutline;
  constexpr int pad = GlyphLook::kPad;
  int w = g.width + 2 * pad, h = g.height + 2 * pad;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double best = 0;
      for (int dy = -pad; dy <= pad; ++dy) {
        int sy = y - pad + dy;
        if (sy < 0 || sy >= g.height) continue;
        for (int dx = -pad; dx <= pad; ++dx) {
          int sx = x - pad + dx;
          if (sx < 0 || sx >= g.width) continue;
          // Full weight up to a distance of 2.5, none from 3.5 on: a step of (3, 0) weighs 0.5.
          // Steps of kPad are therefore enough to find every pixel that counts.
          double reach = std::clamp(r + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
          // The strongest neighbour wins instead of a sum, so the result never exceeds 255.
          best = std::max(best, reach * g.coverage[static_cast<size_t>(sy) * g.width + sx]);
        }
      }
      // White, because the vertex colour is multiplied in when it is drawn; only the alpha carries
      // the shape.
      image.at(ox + x, oy + y) = {255, 255, 255, static_cast<uint8_t>(std::lround(best))};
    }
  }
}

}  // namespace

GlyphLook GlyphLook::of(const Font::Glyph& glyph) {
  GlyphLook look;
  look.fill = clearImage(glyph.width, glyph.height);
  // Starting at 1 leaves the clear border at the left and top; clearImage's second spare pixel
  // leaves it at the right and bottom.
  look.fillX = look.fillY = 1;
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      uint8_t a = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
      look.fill.at(look.fillX + x, look.fillY + y) = {255, 255, 255, a};
    }
  }
  look.outline = clearImage(glyph.width + 2 * kPad, glyph.height + 2 * kPad);
  look.outlineX = look.outlineY = 1;
  paintOutline(glyph, look.outline, look.outlineX, look.outlineY);
  return look;
}

// The three go together: runs hold positions in the indices, and indices hold positions in the
// vertices.
void RenderLayer::clear() {
  vertices.clear();
  indices.clear();
  runs.clear();
}

// Made at first use and found again by the glyph's address, so a glyph must stay where it is,
// unchanged, while the list is in use. Runs keep pointers to these images; a std::map doesn't move
// its entries when others are added, so they stay valid.
const GlyphLook& RenderList::look(const Font::Glyph& glyph) {
  auto it = glyphs_.find(&glyph);
  if (it == glyphs_.end()) it = glyphs_.emplace(&glyph, GlyphLook::of(glyph)).first;
  return it->second;
}

void Extent::add(float x, float y) {
  // The first point sets all four sides, or the initial zeros would stretch the box to the room's
  // origin.
  if (empty) {
    left = right = x;
    top = bottom = y;
    empty = false;
    return;
  }
  left = std::min(left, x);
  right = std::max(right, x);
  top = std::min(top, y);
  bottom = std::max(bottom, y);
}

// Corners must go round the edge in order, since both the area and the two triangles depend on it.
void RenderList::quad(const Image* texture, const RenderVertex (&corners)[4], const Sprite* parts,
                      int frame) {
  Extent box;
  for (const RenderVertex& v : corners) box.add(v.x, v.y);
  // A long, thin quad at a slant fills little of its box: it reaches as a row of pieces, each
  // about four widths (and at least 64 room pixels) long.
  auto at = [&](int k) { return Vec2{corners[k].x, corners[k].y}; };
  // Half the cross product of the diagonals, unsigned so that mirrored quads count alike.
  const double area = std::fabs((at(2).x - at(0).x) * (at(3).y - at(1).y) -
                                (at(3).x - at(1).x) * (at(2).y - at(0).y)) /
                      2;
  const double boxArea =
      static_cast<double>(box.right - box.left) * static_cast<double>(box.bottom - box.top);
  const double along = length(at(1) - at(0)), across = length(at(3) - at(0));
  const double longest = std::max(along, across), width = std::min(along, across);
  const int pieces = static_cast<int>(std::ceil(longest / std::max(4 * width, 64.0)));
  // At 45 degrees that line fills 4000 of a box of about 504,000, so it is split; lying level it
  // fills its box and stays whole.
  if (boxArea > 4 * area && pieces > 1) {
    // Corners 0-1 and 3-2 run along the long side, or 0-3 and 1-2 do.
    const int a0 = 0, a1 = along >= across ? 1 : 3, b0 = along >= across ? 3 : 1, b1 = 2;
    auto lerp = [](Vec2 p, Vec2 q, double t) { return p + (q - p) * t; };
    for (int n = 0; n < pieces; ++n) {
      const double t0 = static_cast<double>(n) / pieces, t1 = static_cast<double>(n + 1) / pieces;
      Extent piece;
      for (Vec2 p : {lerp(at(a0), at(a1), t0), lerp(at(a0), at(a1), t1), lerp(at(b0), at(b1), t0),
                     lerp(at(b0), at(b1), t1)})
        piece.add(static_cast<float>(p.x), static_cast<float>(p.y));
      boxes_.push_back(piece);
    }
  } else {
    // Joined with the command's other compact quads; build() stores the one box once the command
    // is done.
    compact_.add(box.left, box.top);
    compact_.add(box.right, box.bottom);
  }
  RenderLayer& l = layer();
  int base = static_cast<int>(l.vertices.size());
  l.vertices.insert(l.vertices.end(), std::begin(corners), std::end(corners));
  // Only neighbouring quads share a run, which keeps the drawing order. A run may span several
  // commands.
  if (l.runs.empty() || l.runs.back().texture != texture || l.runs.back().parts != parts ||
      l.runs.back().frame != frame)
    l.runs.push_back({texture, parts, frame, l.indices.size(), l.indices.size()});
  for (int k : {0, 1, 2, 0, 2, 3}) l.indices.push_back(base + k);
  l.runs.back().end = l.indices.size();
}

void RenderList::build(const std::vector<DrawCommand>& commands) {
  room_.clear();
  over_.clear();
  boxes_.clear();
  boxEnds_.clear();
  placed_.clear();
  roomEnds_.clear();
  for (const DrawCommand& c : commands) {
    compact_ = Extent{};
    const DrawRectCmd* rect = std::get_if<DrawRectCmd>(&c);
    overBars_ = rect && rect->overBars;
    // layer() reads overBars_, so the flag has to be set before this.
    Placed p{overBars_, layer().indices.size(), 0};
    std::visit([this](const auto& cmd) { add(cmd); }, c);
    p.end = layer().indices.size();
    placed_.push_back(p);
    if (!compact_.empty) boxes_.push_back(compact_);
    // Pushed even for a command that drew nothing, so that positions here keep matching the
    // commands.
    boxEnds_.push_back(boxes_.size());
    roomEnds_.push_back(room_.indices.size());
    overBars_ = false;
  }
}

// With roomEnds_ of {6, 60, 60}, commands [1, 3) give {6, 60}, and [2, 3) gives the empty {60,
// 60}.
std::pair<size_t, size_t> RenderList::roomSpan(size_t from, size_t to) const {
  to = std::min(to, roomEnds_.size());
  if (from >= to) return {0, 0};
  return {from == 0 ? 0 : roomEnds_[from - 1], roomEnds_[to - 1]};
}

void RenderList::add(const DrawSpriteCmd& c) {
  if (!c.sprite) return;
  const Sprite& s = *c.sprite;
  // A sprite painted in parts is painted by the rasterizer, as far as it samples it.
  const Image* img = s.paintsInParts() ? nullptr : &s.frame(c.frame);
  if (img ? img->width <= 0 || img->height <= 0 : s.width() <= 0 || s.height() <= 0) return;
  Rgba colour = toRgba(c.tint, alphaByte(c.alpha));
  double cs = degCos(c.angle), sn = degSin(c.angle);
  // At angle 90 the local point (10, 0) lands at (x, y - 10), straight above the origin.
  auto corner = [&](double lx, double ly, double u, double v) {
    // Counterclockwise on a screen whose y grows downward, as the collision shapes turn.
    return RenderVertex{static_cast<float>(c.x + lx * cs + ly * sn),
                        static_cast<float>(c.y - lx * sn + ly * cs), colour, static_cast<float>(u),
                        static_cast<float>(v)};
  };
  double w = s.width(), h = s.height();
  // Edges of the columns and rows: local (scaled, about the origin) and in the image.
  auto cuts = [](double size, double origin, double scale, double near, double far, double(&at)[4],
                 double(&tex)[4]) {
    double a = -origin * scale, b = (size - origin) * scale;
    double span = std::fabs(b - a);
    // Borders keep their unscaled size until they no longer fit, then shrink in proportion: 10 and
    // 30 in a span of 20 become 5 and 15, with nothing left between them.
    double keep = near + far > span && near + far > 0 ? span / (near + far) : 1.0;
    // A negative scale puts b before a, so the borders are measured inward the other way.
    double dir = scale < 0 ? -1 : 1;
    at[0] = a;
    at[1] = a + dir * near * keep;
    at[2] = b - dir * far * keep;
    at[3] = b;
    tex[0] = 0;
    // Taken from the unscaled size, so a shrunken border still shows its whole strip of the image.
    tex[1] = near / size;
    tex[2] = (size - far) / size;
    tex[3] = 1;
  };
  const NineSlice& slice = s.slice();
  double xs[4], us[4], ys[4], vs[4];
  if (slice.active()) {
    cuts(w, s.originX(), c.xscale, slice.left, slice.right, xs, us);
    cuts(h, s.originY(), c.yscale, slice.top, slice.bottom, ys, vs);
  } else {
    // Borders of 0 make the outer columns and rows empty, leaving one quad with the whole image.
    cuts(w, s.originX(), c.xscale, 0, 0, xs, us);
    cuts(h, s.originY(), c.yscale, 0, 0, ys, vs);
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Drops the cells that cuts() left without width or height, including all of them at a scale
      // of 0.
      if (xs[col] == xs[col + 1] || ys[row] == ys[row + 1]) continue;
      quad(img,
           {corner(xs[col], ys[row], us[col], vs[row]),
            corner(xs[col + 1], ys[row], us[col + 1], vs[row]),
            corner(xs[col + 1], ys[row + 1], us[col + 1], vs[row + 1]),
            corner(xs[col], ys[row + 1], us[col], vs[row + 1])},
           img ? nullptr : &s, img ? 0 : s.wrap(c.frame));
    }
  }
}

void RenderList::add(const DrawTextCmd& c) {
  const Font* font = c.settings.font;
  if (!font) return;
  std::vector<PlacedGlyph> glyphs =
      layoutText(*font, c.text, c.x, c.y, c.settings.halign, c.settings.valign, c.scale);
  Rgba outline = toRgba(kOutlineColour, alphaByte(kOutlineAlpha));
  Rgba fill = toRgba(c.settings.colour);
  auto emit = [&](double x, double y, int w, int h, int tx, int ty, const Image& image,
                  Rgba colour) {
    float fw = static_cast<float>(image.width), fh = static_cast<float>(image.height);
    float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    float x1 = static_cast<float>(x + w * c.scale), y1 = static_cast<float>(y + h * c.scale);
    float u0 = tx / fw, v0 = ty / fh, u1 = (tx + w) / fw, v1 = (ty + h) / fh;
    quad(&image, {{x0, y0, colour, u0, v0},
                  {x1, y0, colour, u1, v0},
                  {x1, y1, colour, u1, v1},
                  {x0, y1, colour, u0, v1}});
  };
  // Whole pixels keep unscaled glyphs sharp; every outline goes under every glyph of the text.
  auto snap = [&](double v) { return c.scale == 1 ? std::floor(v + 0.5) : v; };
  for (int pass = 0; pass < 2; ++pass) {
    for (const PlacedGlyph& pg : glyphs) {
      const Font::Glyph& g = *pg.glyph;
      const GlyphLook& l = look(g);
      double x = snap(pg.x), y = snap(pg.y);
      if (pass == 0) {
        int pad = GlyphLook::kPad;
        // The mask starts kPad glyph pixels up and left: at scale 2, a glyph at x 100 has its mask
        // at 92.
        emit(x - pad * c.scale, y - pad * c.scale, g.width + 2 * pad, g.height + 2 * pad,
             l.outlineX, l.outlineY, l.outline, outline);
      } else {
        emit(x, y, g.width, g.height, l.fillX, l.fillY, l.fill, fill);
      }
    }
  }
}

void RenderList::add(const DrawLineCmd& c) {
  double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
  double len = std::sqrt(dx * dx + dy * dy);
  // A line without length has no direction, and dividing by len below would fail.
  if (len == 0 || c.width <= 0) return;
  // Half the width, square to the line: from (0, 0) to (10, 0) with width 4, the long edges lie at
  // y 2 and -2.
  double nx = -dy / len * c.width / 2, ny = dx / len * c.width / 2;
  Rgba a = toRgba(c.colour1), b = toRgba(c.colour2);
  auto v = [](double x, double y, Rgba colour) {
    return RenderVertex{static_cast<float>(x), static_cast<float>(y), colour, 0, 0};
  };
  quad(nullptr, {v(c.x1 + nx, c.y1 + ny, a), v(c.x2 + nx, c.y2 + ny, b), v(c.x2 - nx, c.y2 - ny, b),
                 v(c.x1 - nx, c.y1 - ny, a)});
}

void RenderList::add(const DrawRectCmd& c) {
  // Only zero is dropped. A negative size still makes a quad, its corners mirrored, and
  // Extent::add sorts the sides.
  if (c.width == 0 || c.height == 0) return;
  Rgba colour = toRgba(c.colour, alphaByte(c.alpha));
  float x0 = static_cast<float>(c.x), y0 = static_cast<float>(c.y);
  float x1 = static_cast<float>(c.x + c.width), y1 = static_cast<float>(c.y + c.height);
  quad(nullptr, {{x0, y0, colour, 0, 0},
                 {x1, y0, colour, 0, 0},
                 {x1, y1, colour, 0, 0},
                 {x0, y1, colour, 0, 0}});
}

}  // namespace flagshot

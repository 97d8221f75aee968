#include "platform/draw/render_list.h"

#include <algorithm>
#include <cmath>

#include "platform/draw/sprite.h"
#include "platform/math/numbers.h"

namespace flagshot {

namespace {

constexpr Colour kOutlineColour = fromHex(0x1A1A1A);
constexpr double kOutlineAlpha = 0.85;

uint8_t alphaByte(double alpha) {
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// Coverage grown by a disc of the outline's radius, anti-aliased at its rim.
void paintOutline(const Font::Glyph& g, Image& page, int ox, int oy) {
  constexpr int r = GlyphAtlas::kOutline;
  constexpr int pad = GlyphAtlas::kPad;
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
          double reach = std::clamp(r + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
          best = std::max(best, reach * g.coverage[static_cast<size_t>(sy) * g.width + sx]);
        }
      }
      page.at(ox + x, oy + y) = {255, 255, 255, static_cast<uint8_t>(std::lround(best))};
    }
  }
}

}  // namespace

void GlyphAtlas::place(int w, int h, int& index, int& x, int& y) {
  // Shelves of one row height each; a gap of a pixel keeps bilinear samples apart.
  w += 1;
  h += 1;
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& p = *pages_[i];
    if (p.shelfX + w > p.image.width) {
      p.shelfX = 0;
      p.shelfY += p.shelfHeight;
      p.shelfHeight = 0;
    }
    if (p.shelfX + w <= p.image.width && p.shelfY + h <= p.image.height) {
      index = static_cast<int>(i);
      x = p.shelfX + 1;
      y = p.shelfY + 1;
      p.shelfX += w;
      p.shelfHeight = std::max(p.shelfHeight, h);
      return;
    }
  }
  int size = std::max({kPageSize, w + 1, h + 1});
  auto p = std::make_unique<Page>();
  p->image = Image(size, size);
  pages_.push_back(std::move(p));
  place(w - 1, h - 1, index, x, y);
}

const GlyphAtlas::Cell& GlyphAtlas::cell(const Font::Glyph& glyph) {
  auto it = cells_.find(&glyph);
  if (it != cells_.end()) return it->second;
  Cell c;
  int ow = glyph.width + 2 * kPad, oh = glyph.height + 2 * kPad;
  // The glyph sits beside its outline on the same shelf when it fits.
  place(ow + glyph.width + 1, oh, c.page, c.ox, c.oy);
  c.x = c.ox + ow + 1;
  c.y = c.oy + kPad;
  Page& p = *pages_[static_cast<size_t>(c.page)];
  for (int y = 0; y < glyph.height; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      uint8_t a = glyph.coverage[static_cast<size_t>(y) * glyph.width + x];
      p.image.at(c.x + x, c.y + y) = {255, 255, 255, a};
    }
  }
  paintOutline(glyph, p.image, c.ox, c.oy);
  ++p.revision;
  return cells_.emplace(&glyph, c).first->second;
}

RenderBatch& RenderList::batchFor(const Image* texture, uint64_t revision) {
  std::vector<RenderBatch>& list = overBars_ ? overBatches_ : batches_;
  if (list.empty() || list.back().texture != texture) {
    list.emplace_back();
    list.back().texture = texture;
  }
  RenderBatch& b = list.back();
  b.revision = std::max(b.revision, revision);
  return b;
}

void Extent::add(float x, float y) {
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

void RenderList::quad(RenderBatch& b, const RenderVertex (&corners)[4]) {
  for (const RenderVertex& v : corners) extents_.back().add(v.x, v.y);
  int base = static_cast<int>(b.vertices.size());
  b.vertices.insert(b.vertices.end(), std::begin(corners), std::end(corners));
  for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
}

void RenderList::build(const std::vector<DrawCommand>& commands) {
  batches_.clear();
  overBatches_.clear();
  extents_.clear();
  for (const DrawCommand& c : commands) {
    extents_.emplace_back();
    std::visit([this](const auto& cmd) { add(cmd); }, c);
  }
  // A later text of the frame may have added glyphs to a page an earlier batch uses.
  if (atlases_.empty()) return;
  std::map<const Image*, uint64_t> latest;
  for (const auto& [font, atlas] : atlases_) {
    for (int i = 0; i < atlas.pageCount(); ++i)
      latest[&atlas.page(i).image] = atlas.page(i).revision;
  }
  for (RenderBatch& b : batches_) {
    auto it = latest.find(b.texture);
    if (it != latest.end()) b.revision = it->second;
  }
}

void RenderList::add(const DrawSpriteCmd& c) {
  if (!c.sprite) return;
  const Sprite& s = *c.sprite;
  const Image& img = s.frame(c.frame);
  if (img.width <= 0 || img.height <= 0) return;
  Rgba colour = toRgba(c.tint, alphaByte(c.alpha));
  double cs = degCos(c.angle), sn = degSin(c.angle);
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
    double keep = near + far > span && near + far > 0 ? span / (near + far) : 1.0;
    double dir = scale < 0 ? -1 : 1;
    at[0] = a;
    at[1] = a + dir * near * keep;
    at[2] = b - dir * far * keep;
    at[3] = b;
    tex[0] = 0;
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
    cuts(w, s.originX(), c.xscale, 0, 0, xs, us);
    cuts(h, s.originY(), c.yscale, 0, 0, ys, vs);
  }
  RenderBatch& b = batchFor(&img, 0);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col] == xs[col + 1] || ys[row] == ys[row + 1]) continue;
      quad(b, {corner(xs[col], ys[row], us[col], vs[row]),
               corner(xs[col + 1], ys[row], us[col + 1], vs[row]),
               corner(xs[col + 1], ys[row + 1], us[col + 1], vs[row + 1]),
               corner(xs[col], ys[row + 1], us[col], vs[row + 1])});
    }
  }
}

void RenderList::add(const DrawTextCmd& c) {
  const Font* font = c.settings.font;
  if (!font) return;
  std::vector<PlacedGlyph> glyphs =
      layoutText(*font, c.text, c.x, c.y, c.settings.halign, c.settings.valign, c.scale);
  GlyphAtlas& atlas = atlases_[font];
  Rgba outline = toRgba(kOutlineColour, alphaByte(kOutlineAlpha));
  Rgba fill = toRgba(c.settings.colour);
  auto emit = [&](double x, double y, int w, int h, int tx, int ty, int page, Rgba colour) {
    const GlyphAtlas::Page& p = atlas.page(page);
    float fw = static_cast<float>(p.image.width), fh = static_cast<float>(p.image.height);
    float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
    float x1 = static_cast<float>(x + w * c.scale), y1 = static_cast<float>(y + h * c.scale);
    float u0 = tx / fw, v0 = ty / fh, u1 = (tx + w) / fw, v1 = (ty + h) / fh;
    quad(batchFor(&p.image, p.revision), {{x0, y0, colour, u0, v0},
                                          {x1, y0, colour, u1, v0},
                                          {x1, y1, colour, u1, v1},
                                          {x0, y1, colour, u0, v1}});
  };
  // Whole pixels keep unscaled glyphs sharp; every outline goes under every glyph of the text.
  auto snap = [&](double v) { return c.scale == 1 ? std::floor(v + 0.5) : v; };
  for (int pass = 0; pass < 2; ++pass) {
    for (const PlacedGlyph& pg : glyphs) {
      const Font::Glyph& g = *pg.glyph;
      const GlyphAtlas::Cell& cell = atlas.cell(g);
      double x = snap(pg.x), y = snap(pg.y);
      if (pass == 0) {
        int pad = GlyphAtlas::kPad;
        emit(x - pad * c.scale, y - pad * c.scale, g.width + 2 * pad, g.height + 2 * pad, cell.ox,
             cell.oy, cell.page, outline);
      } else {
        emit(x, y, g.width, g.height, cell.x, cell.y, cell.page, fill);
      }
    }
  }
}

void RenderList::add(const DrawLineCmd& c) {
  double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
  double len = std::sqrt(dx * dx + dy * dy);
  if (len == 0 || c.width <= 0) return;
  double nx = -dy / len * c.width / 2, ny = dx / len * c.width / 2;
  Rgba a = toRgba(c.colour1), b = toRgba(c.colour2);
  auto v = [](double x, double y, Rgba colour) {
    return RenderVertex{static_cast<float>(x), static_cast<float>(y), colour, 0, 0};
  };
  quad(batchFor(nullptr, 0), {v(c.x1 + nx, c.y1 + ny, a), v(c.x2 + nx, c.y2 + ny, b),
                              v(c.x2 - nx, c.y2 - ny, b), v(c.x1 - nx, c.y1 - ny, a)});
}

void RenderList::add(const DrawRectCmd& c) {
  if (c.width == 0 || c.height == 0) return;
  Rgba colour = toRgba(c.colour, alphaByte(c.alpha));
  float x0 = static_cast<float>(c.x), y0 = static_cast<float>(c.y);
  float x1 = static_cast<float>(c.x + c.width), y1 = static_cast<float>(c.y + c.height);
  overBars_ = c.overBars;
  quad(batchFor(nullptr, 0), {{x0, y0, colour, 0, 0},
                              {x1, y0, colour, 0, 0},
                              {x1, y1, colour, 0, 0},
                              {x0, y1, colour, 0, 0}});
  overBars_ = false;
}

}  // namespace flagshot

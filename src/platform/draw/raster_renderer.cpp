#include "platform/draw/raster_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace flagshot {

namespace {

// Vertices snap to 1/256 pixel so that edge tests are exact integers: two triangles sharing
// an edge then agree on every pixel along it.
constexpr int kSubBits = 8;
constexpr int64_t kSub = int64_t{1} << kSubBits;

struct Fixed {
  int64_t x, y;
};

int64_t edge(Fixed a, Fixed b, int64_t px, int64_t py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// With y down and the triangle turned so its area is positive (clockwise on screen), a top
// edge runs rightwards and a left edge upwards.
bool topLeft(Fixed a, Fixed b) {
  return (a.y == b.y && b.x > a.x) || b.y < a.y;
}

struct Colour4 {
  double r, g, b, a;  // 0..255, straight
};

// std::floor and std::lround, exactly, without a call into the maths library for every pixel
// (the build targets plain x86-64, which has no rounding instruction). For finite values whose
// magnitude is far below 2^52, as texture coordinates and colour channels are; others go to
// the library.
double floorOf(double v) {
  if (!(std::fabs(v) < 1e15)) return std::floor(v);
  double t = static_cast<double>(static_cast<int64_t>(v));
  return t > v ? t - 1 : t;
}
long roundOf(double v) {  // v >= 0
  long whole = static_cast<long>(v);
  return v - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

Colour4 sample(const Image& img, double u, double v) {
  double tx = u * img.width - 0.5, ty = v * img.height - 0.5;
  double fx0 = floorOf(tx), fy0 = floorOf(ty);
  double fx = tx - fx0, fy = ty - fy0;
  auto clampi = [](double value, int size) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(size - 1)));
  };
  int x0 = clampi(fx0, img.width), x1 = clampi(fx0 + 1, img.width);
  int y0 = clampi(fy0, img.height), y1 = clampi(fy0 + 1, img.height);
  // Weighted by alpha, so that transparent neighbours lend no colour to the edge.
  double r = 0, g = 0, b = 0, a = 0;
  auto take = [&](int x, int y, double w) {
    const Rgba& p = img.at(x, y);
    double wa = w * p.a;
    r += p.r * wa;
    g += p.g * wa;
    b += p.b * wa;
    a += wa;
  };
  take(x0, y0, (1 - fx) * (1 - fy));
  take(x1, y0, fx * (1 - fy));
  take(x0, y1, (1 - fx) * fy);
  take(x1, y1, fx * fy);
  if (a <= 0) return {0, 0, 0, 0};
  return {r / a, g / a, b / a, a};
}

uint8_t toByte(double v) {
  return static_cast<uint8_t>(roundOf(std::clamp(v, 0.0, 255.0)));
}

void blend(Rgba& dst, const Colour4& s) {
  if (s.a <= 0) return;
  double sa = s.a / 255, da = dst.a / 255.0;
  double outA = sa + da * (1 - sa);
  double keep = da * (1 - sa);
  dst.r = toByte((s.r * sa + dst.r * keep) / outA);
  dst.g = toByte((s.g * sa + dst.g * keep) / outA);
  dst.b = toByte((s.b * sa + dst.b * keep) / outA);
  dst.a = toByte(outA * 255);
}

bool usable(const RenderVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < 1e6f && std::fabs(v.y) < 1e6f;
}

struct Clip {
  int x0, y0, x1, y1;  // inclusive
};

void triangle(Image& target, const Clip& clip, const RenderVertex& va, const RenderVertex& vb,
              const RenderVertex& vc, const Image* texture);

}  // namespace

RasterRenderer::RasterRenderer(int width, int height) : target_(width, height) {}

const Image& RasterRenderer::render(const std::vector<DrawCommand>& commands) {
  std::fill(target_.pixels.begin(), target_.pixels.end(), Rgba{0, 0, 0, 255});
  list_.build(commands);
  draw(list_.batches());
  draw(list_.overBatches());
  return target_;
}

void RasterRenderer::draw(const std::vector<RenderBatch>& batches) {
  rasterize(target_, batches);
}

void rasterize(Image& target, const std::vector<RenderBatch>& batches, const RasterView& view) {
  Clip clip{std::max(0, view.x0), std::max(0, view.y0),
            (view.x1 > 0 ? std::min(view.x1, target.width) : target.width) - 1,
            (view.y1 > 0 ? std::min(view.y1, target.height) : target.height) - 1};
  if (clip.x0 > clip.x1 || clip.y0 > clip.y1) return;
  const bool moved = view.scale != 1 || view.offsetX != 0 || view.offsetY != 0;
  auto place = [&](RenderVertex v) {
    v.x = static_cast<float>(v.x * view.scale + view.offsetX);
    v.y = static_cast<float>(v.y * view.scale + view.offsetY);
    return v;
  };
  for (const RenderBatch& b : batches) {
    const Image* tex =
        b.texture && b.texture->width > 0 && b.texture->height > 0 ? b.texture : nullptr;
    for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
      auto at = [&](size_t k) -> const RenderVertex& {
        return b.vertices[static_cast<size_t>(b.indices[i + k])];
      };
      if (moved) {
        triangle(target, clip, place(at(0)), place(at(1)), place(at(2)), tex);
      } else {
        triangle(target, clip, at(0), at(1), at(2), tex);
      }
    }
  }
}

namespace {

void triangle(Image& target, const Clip& clip, const RenderVertex& va, const RenderVertex& vb,
              const RenderVertex& vc, const Image* texture) {
  if (!usable(va) || !usable(vb) || !usable(vc)) return;
  const RenderVertex* v[3] = {&va, &vb, &vc};
  Fixed p[3];
  for (int k = 0; k < 3; ++k) {
    p[k] = {std::llround(static_cast<double>(v[k]->x) * kSub),
            std::llround(static_cast<double>(v[k]->y) * kSub)};
  }
  int64_t area = edge(p[0], p[1], p[2].x, p[2].y);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
    area = -area;
  }
  int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  int x0 = static_cast<int>(std::max<int64_t>(clip.x0, minX >> kSubBits));
  int y0 = static_cast<int>(std::max<int64_t>(clip.y0, minY >> kSubBits));
  int x1 = static_cast<int>(std::min<int64_t>(clip.x1, maxX >> kSubBits));
  int y1 = static_cast<int>(std::min<int64_t>(clip.y1, maxY >> kSubBits));
  if (x0 > x1 || y0 > y1) return;

  // Edge k lies opposite vertex k, so its value weighs that vertex.
  Fixed ea[3] = {p[1], p[2], p[0]}, eb[3] = {p[2], p[0], p[1]};
  int64_t bias[3], stepX[3], stepY[3], row[3];
  int64_t cx = int64_t{x0} * kSub + kSub / 2, cy = int64_t{y0} * kSub + kSub / 2;
  for (int k = 0; k < 3; ++k) {
    bias[k] = topLeft(ea[k], eb[k]) ? 0 : 1;
    stepX[k] = -(eb[k].y - ea[k].y) * kSub;
    stepY[k] = (eb[k].x - ea[k].x) * kSub;
    row[k] = edge(ea[k], eb[k], cx, cy);
  }
  double inv = 1.0 / static_cast<double>(area);
  bool shaded = !(v[0]->colour == v[1]->colour && v[1]->colour == v[2]->colour);
  Colour4 flat{double(v[0]->colour.r), double(v[0]->colour.g), double(v[0]->colour.b),
               double(v[0]->colour.a)};
  for (int y = y0; y <= y1; ++y) {
    // The span of the row inside all three edges, worked out from the edge values (exact
    // integers) rather than tested pixel by pixel across the whole box: thin, slanted pieces
    // have boxes far larger than themselves.
    int64_t first = 0, last = x1 - x0;
    for (int k = 0; k < 3 && first <= last; ++k) {
      int64_t need = bias[k] - row[k];  // what stepX[k] * (x - x0) must reach
      if (stepX[k] == 0) {
        if (need > 0) last = -1;
      } else if (stepX[k] > 0) {
        first = std::max(first, need <= 0 ? -(-need / stepX[k]) : (need + stepX[k] - 1) / stepX[k]);
      } else {
        last = need > 0 ? -1 : std::min(last, -need / -stepX[k]);
      }
    }
    if (first > last) {
      for (int k = 0; k < 3; ++k) row[k] += stepY[k];
      continue;
    }
    const int xs = x0 + static_cast<int>(first), xe = x0 + static_cast<int>(last);
    int64_t w[3] = {row[0] + stepX[0] * first, row[1] + stepX[1] * first,
                    row[2] + stepX[2] * first};
    for (int x = xs; x <= xe; ++x) {
      if (w[0] >= bias[0] && w[1] >= bias[1] && w[2] >= bias[2]) {
        double l[3] = {static_cast<double>(w[0]) * inv, static_cast<double>(w[1]) * inv, 0};
        l[2] = 1 - l[0] - l[1];
        Colour4 c = flat;
        if (shaded) {
          auto mix = [&](auto field) {
            return l[0] * field(*v[0]) + l[1] * field(*v[1]) + l[2] * field(*v[2]);
          };
          c = {mix([](const RenderVertex& q) { return double(q.colour.r); }),
               mix([](const RenderVertex& q) { return double(q.colour.g); }),
               mix([](const RenderVertex& q) { return double(q.colour.b); }),
               mix([](const RenderVertex& q) { return double(q.colour.a); })};
        }
        if (texture) {
          double u = l[0] * v[0]->u + l[1] * v[1]->u + l[2] * v[2]->u;
          double t = l[0] * v[0]->v + l[1] * v[1]->v + l[2] * v[2]->v;
          Colour4 s = sample(*texture, u, t);
          c = {s.r * c.r / 255, s.g * c.g / 255, s.b * c.b / 255, s.a * c.a / 255};
        }
        blend(target.at(x, y), c);
      }
      for (int k = 0; k < 3; ++k) w[k] += stepX[k];
    }
    for (int k = 0; k < 3; ++k) row[k] += stepY[k];
  }
}

}  // namespace

}  // namespace flagshot

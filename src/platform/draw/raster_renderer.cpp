#include "platform/draw/raster_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/draw/lanes.h"
#include "platform/draw/sprite.h"
#include "platform/draw/wide_lanes.h"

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

// Two doubles side by side: the very IEEE operations of two scalars, done at once where the
// machine has the instructions (SSE2), one after the other where not. The bytes are the same.
using Pair = double __attribute__((vector_size(16)));

struct Colour4 {
  Pair rg, ba;  // 0..255, straight
  double a() const { return ba[1]; }
};

// std::floor, exactly, without a call into the maths library for every pixel (the build targets
// plain x86-64, which has no rounding instruction) and without a branch. For finite values
// whose magnitude is far below 2^52, as texture coordinates and colour channels are; others go
// to the library.
double floorOf(double v) {
  if (!(std::fabs(v) < 1e15)) return std::floor(v);
  double t = static_cast<double>(static_cast<int64_t>(v));
  return t - (t > v ? 1.0 : 0.0);
}

// std::clamp for numbers that are not NaN, as selections rather than branches: which way a
// colour or a coordinate falls varies from pixel to pixel, and a guessed branch costs more
// than the arithmetic around it.
double clampOf(double v, double lo, double hi) {
  v = v > lo ? v : lo;
  return v < hi ? v : hi;
}

// A texture's texels, all of them or a part from (x0, y0) on: coordinates and clamping are the
// whole texture's either way.
struct Texture {
  const Rgba* texels = nullptr;
  int width = 0, height = 0;
  int x0 = 0, y0 = 0;
  ptrdiff_t stride = 0;
  const Rgba& at(int x, int y) const {
    return texels[static_cast<ptrdiff_t>(y - y0) * stride + (x - x0)];
  }
};

// The texel colour at texture coordinates (u, v), bilinear, clamped at the edges.
Colour4 sample(const Texture& img, Pair uv) {
  const Pair t = uv * Pair{double(img.width), double(img.height)} - 0.5;
  const double fx0 = floorOf(t[0]), fy0 = floorOf(t[1]);
  const double fx = t[0] - fx0, fy = t[1] - fy0;
  auto clampi = [](double value, int size) {
    return static_cast<int>(clampOf(value, 0.0, static_cast<double>(size - 1)));
  };
  int x0 = clampi(fx0, img.width), x1 = clampi(fx0 + 1, img.width);
  int y0 = clampi(fy0, img.height), y1 = clampi(fy0 + 1, img.height);
  // Weighted by alpha, so that transparent neighbours lend no colour to the edge.
  Pair rg{0, 0}, ba{0, 0};
  auto take = [&](int x, int y, double w) {
    const Rgba& p = img.at(x, y);
    double wa = w * p.a;
    rg += Pair{double(p.r), double(p.g)} * wa;
    ba += Pair{double(p.b), 1} * wa;
  };
  take(x0, y0, (1 - fx) * (1 - fy));
  take(x1, y0, fx * (1 - fy));
  take(x0, y1, (1 - fx) * fy);
  take(x1, y1, fx * fy);
  const double a = ba[1];
  if (a <= 0) return {Pair{0, 0}, Pair{0, 0}};
  return {rg / a, Pair{ba[0] / a, a}};
}

// Clamped to 0..255 and rounded half up.
uint8_t toByte(double v) {
  v = clampOf(v, 0, 255);
  const int whole = static_cast<int>(v);
  return static_cast<uint8_t>(whole + (v - whole >= 0.5 ? 1 : 0));
}

template <class Pixel>
void blend(Pixel& dst, const Colour4& s) {
  if (dst.a == 255) {
    // Over an opaque pixel, as nearly every pixel of a picture is: the arithmetic below with its
    // factors of one left out and its division by a total that is then always one. Nothing
    // (an alpha of 0 or less) leaves the pixel as it was, as the early return below does.
    const double sa = std::max(s.a() / 255, 0.0), keep = 1 - sa;
    if (sa + keep == 1) {
      const Pair rg = s.rg * sa + Pair{double(dst.r), double(dst.g)} * keep;
      dst.r = toByte(rg[0]);
      dst.g = toByte(rg[1]);
      dst.b = toByte(s.ba[0] * sa + dst.b * keep);
      return;
    }
  }
  if (s.a() <= 0) return;
  double sa = s.a() / 255, da = dst.a / 255.0;
  double outA = sa + da * (1 - sa);
  double keep = da * (1 - sa);
  const Pair rg = (s.rg * sa + Pair{double(dst.r), double(dst.g)} * keep) / outA;
  dst.r = toByte(rg[0]);
  dst.g = toByte(rg[1]);
  dst.b = toByte((s.ba[0] * sa + dst.b * keep) / outA);
  dst.a = toByte(outA * 255);
}

// A textured row span of one colour (a sprite, a glyph), several pixels at a time, one in each
// lane: lane by lane the very IEEE operations that sample() and blend() do for one pixel, in
// the same order, so the bytes are the same. Lanes are pairs of doubles (SSE2, which every
// x86-64 has) or, where the machine has AVX2, fours; AVX2 brings no fused multiply-add, so a
// lane's operations stay the same. What one lane cannot do the same way (a texture coordinate
// too large for a 32-bit floor, a pixel that is not opaque) goes to the one-pixel path.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Real splat(double v) {
  typename Lanes<N>::Real lanes{};
  for (int k = 0; k < N; ++k) lanes[k] = v;
  return lanes;
}

// floorOf, lane by lane, for magnitudes below 2^30 (the caller checks).
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Real floorLanes(const typename Lanes<N>::Real& v) {
  using Real = typename Lanes<N>::Real;
  const Real t =
      __builtin_convertvector(__builtin_convertvector(v, typename Lanes<N>::Whole), Real);
  return t - (t > v ? splat<N>(1) : splat<N>(0));
}

template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Real clampLanes(const typename Lanes<N>::Real& v,
                                                                 double lo, double hi) {
  const typename Lanes<N>::Real low = v > splat<N>(lo) ? v : splat<N>(lo);
  return low < splat<N>(hi) ? low : splat<N>(hi);
}

// toByte, lane by lane.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Whole bytesOf(
    const typename Lanes<N>::Real& channel) {
  using Whole = typename Lanes<N>::Whole;
  const typename Lanes<N>::Real v = clampLanes<N>(channel, 0, 255);
  const Whole whole = __builtin_convertvector(v, Whole);
  const typename Lanes<N>::Real rest = v - __builtin_convertvector(whole, decltype(v));
  return whole + __builtin_convertvector(rest >= splat<N>(0.5), Whole) * -1;
}

// A pixel's four bytes as one 32-bit whole, in memory's order.
template <class Pixel>
int32_t wordOf(const Pixel& p) {
  static_assert(sizeof(Pixel) == 4);
  int32_t word;
  std::memcpy(&word, &p, sizeof word);
  return word;
}

// The byte at `offset` of each lane's whole (little-endian, as x86 and WebAssembly are), as a
// double: the value its channel has.
template <class Lane, class Whole>
[[gnu::always_inline]] inline Lane channelOf(const Whole& words, size_t offset) {
  static_assert(std::endian::native == std::endian::little);
  return __builtin_convertvector((words >> static_cast<int>(8 * offset)) & 0xFF, Lane);
}

struct FlatSpan {
  const Texture* texture;
  double inv;  // 1 / the triangle's doubled area, in edge units
  Pair uv0, uv1, uv2;
  Colour4 colour;  // the vertices' one colour
};

// Pixels [0, n) of out, the first at edge values w, each next stepX further; `one(i)` paints
// pixel i the one-pixel way. False, having painted nothing, when the edge values are too large
// for exact doubles.
template <int N, class Pixel, class One>
[[gnu::always_inline]] inline bool texturedLanes(Pixel* out, int n, const int64_t (&w)[3],
                                                 const int64_t (&stepX)[3],
                                                 const int64_t (&bias)[3], const FlatSpan& span,
                                                 const One& one) {
  using Lane = typename Lanes<N>::Real;
  using LaneInt = typename Lanes<N>::Whole;
  using LaneMask = typename Lanes<N>::Mask;
  constexpr double kExact = 4503599627370496.0;  // 2^52: integers below it add exactly
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(static_cast<double>(w[k])) +
            std::fabs(static_cast<double>(stepX[k])) * static_cast<double>(n) >=
        kExact)
      return false;
  }
  const Texture& tex = *span.texture;
  const double width = tex.width, height = tex.height;
  const Lane zero = splat<N>(0);
  const LaneMask all = zero == zero;
  const std::make_index_sequence<N> each;
  for (int i = 0; i < n; i += N) {
    // Lanes past the span do what the first lane does, and store nothing.
    const auto lane = [&](size_t k) {
      return i + static_cast<int>(k) < n ? i + static_cast<int>(k) : i;
    };
    const Lane at = lanesOf<Lane>([&](size_t k) { return static_cast<double>(lane(k)); }, each);
    Lane e[3];
    LaneMask inside = all;
    for (int k = 0; k < 3; ++k) {
      e[k] = splat<N>(static_cast<double>(w[k])) + at * splat<N>(static_cast<double>(stepX[k]));
      inside &= e[k] >= splat<N>(static_cast<double>(bias[k]));
    }
    const Lane l0 = e[0] * span.inv, l1 = e[1] * span.inv;
    const Lane l2 = splat<N>(1) - l0 - l1;
    const Lane tu = (l0 * span.uv0[0] + l1 * span.uv1[0] + l2 * span.uv2[0]) * width - 0.5;
    const Lane tv = (l0 * span.uv0[1] + l1 * span.uv1[1] + l2 * span.uv2[1]) * height - 0.5;
    constexpr double kFloorable = 1073741824.0;  // 2^30
    const LaneMask small = (tu < splat<N>(kFloorable)) & (tu > splat<N>(-kFloorable)) &
                           (tv < splat<N>(kFloorable)) & (tv > splat<N>(-kFloorable));
    bool allSmall = true;
    for (int k = 0; k < N; ++k) allSmall = allSmall && small[k];
    if (!allSmall) {
      for (int k = 0; k < N && i + k < n; ++k) one(i + k);
      continue;
    }
    const Lane fx0 = floorLanes<N>(tu), fy0 = floorLanes<N>(tv);
    const Lane fx = tu - fx0, fy = tv - fy0;
    const LaneInt x0 = __builtin_convertvector(clampLanes<N>(fx0, 0, width - 1), LaneInt);
    const LaneInt x1 = __builtin_convertvector(clampLanes<N>(fx0 + 1, 0, width - 1), LaneInt);
    const LaneInt y0 = __builtin_convertvector(clampLanes<N>(fy0, 0, height - 1), LaneInt);
    const LaneInt y1 = __builtin_convertvector(clampLanes<N>(fy0 + 1, 0, height - 1), LaneInt);
    const Rgba* t[4][N];
    uint8_t seen = 0;
    for (int k = 0; k < N; ++k) {
      if (!inside[k]) {
        // Not painted, and its texels may lie outside the part of the texture there is.
        t[0][k] = t[1][k] = t[2][k] = t[3][k] = tex.texels;
        continue;
      }
      t[0][k] = &tex.at(x0[k], y0[k]);
      t[1][k] = &tex.at(x1[k], y0[k]);
      t[2][k] = &tex.at(x0[k], y1[k]);
      t[3][k] = &tex.at(x1[k], y1[k]);
      seen |= t[0][k]->a | t[1][k]->a | t[2][k]->a | t[3][k]->a;
    }
    // Four clear texels give a clear sample, and a clear sample leaves a pixel as it is.
    if (!seen) continue;
    const Lane gx = splat<N>(1) - fx, gy = splat<N>(1) - fy;
    const Lane weight[4] = {gx * gy, fx * gy, gx * fy, fx * fy};
    Lane r = zero, g = zero, b = zero, a = zero;
    for (int c = 0; c < 4; ++c) {
      // Each texel in one load, its channels taken apart lane by lane.
      const Rgba* const* texel = t[c];
      const LaneInt whole = lanesOf<LaneInt>([&](size_t k) { return wordOf(*texel[k]); }, each);
      const Lane tr = channelOf<Lane>(whole, offsetof(Rgba, r));
      const Lane tg = channelOf<Lane>(whole, offsetof(Rgba, g));
      const Lane tb = channelOf<Lane>(whole, offsetof(Rgba, b));
      const Lane ta = channelOf<Lane>(whole, offsetof(Rgba, a));
      const Lane wa = weight[c] * ta;
      r += tr * wa;
      g += tg * wa;
      b += tb * wa;
      a += wa;
    }
    const LaneMask live = inside & (a > zero);
    const Lane divisor = live ? a : splat<N>(1);
    const Colour4& tint = span.colour;
    const Lane cr = r / divisor * tint.rg[0] / 255, cg = g / divisor * tint.rg[1] / 255;
    const Lane cb = b / divisor * tint.ba[0] / 255, ca = a * tint.ba[1] / 255;
    // Over an opaque pixel as blend() does it.
    const LaneInt under = lanesOf<LaneInt>([&](size_t k) { return wordOf(out[lane(k)]); }, each);
    const Lane dr = channelOf<Lane>(under, offsetof(Pixel, r));
    const Lane dg = channelOf<Lane>(under, offsetof(Pixel, g));
    const Lane db = channelOf<Lane>(under, offsetof(Pixel, b));
    const LaneMask opaque = channelOf<Lane>(under, offsetof(Pixel, a)) == splat<N>(255);
    const Lane alpha = ca / 255;
    const Lane sa = alpha < zero ? zero : alpha, keep = splat<N>(1) - sa;
    const LaneMask quick = opaque & (sa + keep == splat<N>(1));
    const LaneInt nr = bytesOf<N>(cr * sa + dr * keep), ng = bytesOf<N>(cg * sa + dg * keep);
    const LaneInt nb = bytesOf<N>(cb * sa + db * keep);
    for (int k = 0; k < N && i + k < n; ++k) {
      if (!live[k]) continue;
      Pixel& d = out[i + k];
      if (quick[k]) {
        d.r = static_cast<uint8_t>(nr[k]);
        d.g = static_cast<uint8_t>(ng[k]);
        d.b = static_cast<uint8_t>(nb[k]);
      } else {
        blend(d, Colour4{{cr[k], cg[k]}, {cb[k], ca[k]}});
      }
    }
  }
  return true;
}

template <class Pixel, class One>
bool texturedPairs(Pixel* out, int n, const int64_t (&w)[3], const int64_t (&stepX)[3],
                   const int64_t (&bias)[3], const FlatSpan& span, const One& one) {
  return texturedLanes<2>(out, n, w, stepX, bias, span, one);
}

#if defined(__x86_64__)
template <class Pixel, class One>
__attribute__((target("avx2"))) bool texturedFours(Pixel* out, int n, const int64_t (&w)[3],
                                                   const int64_t (&stepX)[3],
                                                   const int64_t (&bias)[3], const FlatSpan& span,
                                                   const One& one) {
  return texturedLanes<4>(out, n, w, stepX, bias, span, one);
}
#endif

template <class Pixel, class One>
bool flatTexturedSpan(Pixel* out, int n, const int64_t (&w)[3], const int64_t (&stepX)[3],
                      const int64_t (&bias)[3], const FlatSpan& span, const One& one) {
#if defined(__x86_64__)
  if (wideLanes()) return texturedFours(out, n, w, stepX, bias, span, one);
#endif
  return texturedPairs(out, n, w, stepX, bias, span, one);
}

bool usable(const RenderVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) < 1e6f && std::fabs(v.y) < 1e6f;
}

struct Clip {
  int x0, y0, x1, y1;  // inclusive
};

template <class Pixel>
void triangle(const PixelRows<Pixel>& target, const Clip& clip, const RenderVertex& va,
              const RenderVertex& vb, const RenderVertex& vc, const Texture* texture,
              bool onePixelAtATime);

// The texels that the layer's triangles [from, to), placed by `place`, sample inside the clip,
// with a texel to spare: the box of the texture coordinates at the corners of each triangle's
// pixels there, through the triangle's own mapping. False when they sample none.
template <class Place>
bool sampled(const RenderLayer& layer, size_t from, size_t to, const Clip& clip, const Place& place,
             int width, int height, int (&box)[4]);

}  // namespace

RasterRenderer::RasterRenderer(int width, int height) : target_(width, height) {}

const Image& RasterRenderer::render(const std::vector<DrawCommand>& commands) {
  std::fill(target_.pixels.begin(), target_.pixels.end(), Rgba{0, 0, 0, 255});
  list_.build(commands);
  rasterize(rowsOf(target_), list_.room());
  rasterize(rowsOf(target_), list_.over());
  return target_;
}

template <class Pixel>
void rasterize(const PixelRows<Pixel>& target, const RenderLayer& layer, size_t first, size_t end,
               const RasterView& view) {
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
  end = std::min(end, layer.indices.size());
  auto triangles = [&](size_t from, size_t to, const Clip& within, const Texture* tex) {
    for (size_t i = from; i + 2 < to; i += 3) {
      auto at = [&](size_t k) -> const RenderVertex& {
        return layer.vertices[static_cast<size_t>(layer.indices[i + k])];
      };
      if (moved) {
        triangle(target, within, place(at(0)), place(at(1)), place(at(2)), tex,
                 view.onePixelAtATime);
      } else {
        triangle(target, within, at(0), at(1), at(2), tex, view.onePixelAtATime);
      }
    }
  };
  for (const RenderLayer::Run& run : layer.runs) {
    const size_t from = std::max(first, run.first), to = std::min(end, run.end);
    if (from >= to) continue;
    if (run.parts) {
      // Strips of rows, each with the part of the texture it samples painted for it alone: a
      // room-sized background is never held whole. About kPartRows rows of texels a strip,
      // all painted into one buffer: strips of 128 rows took 230 texel rows each at the
      // window's default size, a freshly mapped buffer apiece, and the kernel's faults on it
      // cost about a third as much as painting it. Neighbouring strips paint a few texel rows
      // twice (what filtering and rounding take from either side).
      constexpr int kMostStripRows = 128, kFewestStripRows = 16, kPartRows = 64;
      const int w = run.parts->width(), h = run.parts->height();
      int stripRows = kMostStripRows;
      if (int box[4]; sampled(layer, from, to, clip, place, w, h, box)) {
        const double texelRowsPerRow =
            static_cast<double>(box[3] - box[1] + 1) / (clip.y1 - clip.y0 + 1);
        stripRows = std::clamp(static_cast<int>(kPartRows / texelRowsPerRow), kFewestStripRows,
                               kMostStripRows);
      }
      Image part;
      for (int top = clip.y0; top <= clip.y1; top += stripRows) {
        const Clip strip{clip.x0, top, clip.x1, std::min(clip.y1, top + stripRows - 1)};
        int box[4];
        if (!sampled(layer, from, to, strip, place, w, h, box)) continue;
        run.parts->paintPart(run.frame, box[0], box[1], box[2] - box[0] + 1, box[3] - box[1] + 1,
                             part);
        const Texture tex{part.pixels.data(), w, h, box[0], box[1], part.width};
        triangles(from, to, strip, &tex);
      }
      continue;
    }
    if (run.texture && run.texture->width > 0 && run.texture->height > 0) {
      const Image& image = *run.texture;
      const Texture tex{image.pixels.data(), image.width, image.height, 0, 0, image.width};
      triangles(from, to, clip, &tex);
    } else {
      triangles(from, to, clip, nullptr);
    }
  }
}

template void rasterize(const PixelRows<Rgba>&, const RenderLayer&, size_t, size_t,
                        const RasterView&);
template void rasterize(const PixelRows<Bgra>&, const RenderLayer&, size_t, size_t,
                        const RasterView&);

namespace {

template <class Place>
bool sampled(const RenderLayer& layer, size_t from, size_t to, const Clip& clip, const Place& place,
             int width, int height, int (&box)[4]) {
  bool any = false;
  double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  for (size_t i = from; i + 2 < to; i += 3) {
    RenderVertex p[3];
    for (int k = 0; k < 3; ++k)
      p[k] = place(layer.vertices[static_cast<size_t>(layer.indices[i + static_cast<size_t>(k)])]);
    if (!usable(p[0]) || !usable(p[1]) || !usable(p[2])) continue;
    const double x0 = std::max<double>(clip.x0, std::floor(std::min({p[0].x, p[1].x, p[2].x})));
    const double y0 = std::max<double>(clip.y0, std::floor(std::min({p[0].y, p[1].y, p[2].y})));
    const double x1 = std::min<double>(clip.x1, std::floor(std::max({p[0].x, p[1].x, p[2].x})));
    const double y1 = std::min<double>(clip.y1, std::floor(std::max({p[0].y, p[1].y, p[2].y})));
    if (x0 > x1 || y0 > y1) continue;
    // Texture coordinates as an affine function of the position, from the three corners.
    const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;
    const double bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    const double det = ax * by - ay * bx;
    if (det == 0) continue;
    auto along = [&](double q0, double q1, double q2, double x, double y) {
      const double s = ((x - p[0].x) * by - (y - p[0].y) * bx) / det;
      const double t = ((y - p[0].y) * ax - (x - p[0].x) * ay) / det;
      return q0 + s * (q1 - q0) + t * (q2 - q0);
    };
    for (double x : {x0 + 0.5, x1 + 0.5}) {
      for (double y : {y0 + 0.5, y1 + 0.5}) {
        const double u = along(p[0].u, p[1].u, p[2].u, x, y) * width - 0.5;
        const double v = along(p[0].v, p[1].v, p[2].v, x, y) * height - 0.5;
        u0 = any ? std::min(u0, u) : u;
        u1 = any ? std::max(u1, u) : u;
        v0 = any ? std::min(v0, v) : v;
        v1 = any ? std::max(v1, v) : v;
        any = true;
      }
    }
  }
  if (!any) return false;
  // Each sample reads its texel and the next; a texel more either way for rounding.
  box[0] = static_cast<int>(std::clamp(std::floor(u0) - 1, 0.0, width - 1.0));
  box[1] = static_cast<int>(std::clamp(std::floor(v0) - 1, 0.0, height - 1.0));
  box[2] = static_cast<int>(std::clamp(std::floor(u1) + 2, 0.0, width - 1.0));
  box[3] = static_cast<int>(std::clamp(std::floor(v1) + 2, 0.0, height - 1.0));
  return true;
}

template <class Pixel>
void triangle(const PixelRows<Pixel>& target, const Clip& clip, const RenderVertex& va,
              const RenderVertex& vb, const RenderVertex& vc, const Texture* texture,
              bool onePixelAtATime) {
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
  auto colourOf = [](const RenderVertex& q) {
    return Colour4{{double(q.colour.r), double(q.colour.g)},
                   {double(q.colour.b), double(q.colour.a)}};
  };
  const Colour4 flat = colourOf(*v[0]), c1 = colourOf(*v[1]), c2 = colourOf(*v[2]);
  const Pair uv0{v[0]->u, v[0]->v}, uv1{v[1]->u, v[1]->v}, uv2{v[2]->u, v[2]->v};
  // The colour a pixel at edge values w takes, or nothing outside.
  auto colourAt = [&](const int64_t(&w)[3]) -> Colour4 {
    if (!(w[0] >= bias[0] && w[1] >= bias[1] && w[2] >= bias[2])) return {Pair{0, 0}, Pair{0, 0}};
    double l[3] = {static_cast<double>(w[0]) * inv, static_cast<double>(w[1]) * inv, 0};
    l[2] = 1 - l[0] - l[1];
    Colour4 c = flat;
    if (shaded) {
      c = {l[0] * flat.rg + l[1] * c1.rg + l[2] * c2.rg,
           l[0] * flat.ba + l[1] * c1.ba + l[2] * c2.ba};
    }
    if (texture) {
      Colour4 s = sample(*texture, l[0] * uv0 + l[1] * uv1 + l[2] * uv2);
      c = {s.rg * c.rg / 255, s.ba * c.ba / 255};
    }
    return c;
  };
  const bool quick = texture && !shaded && !onePixelAtATime;
  const FlatSpan span{texture, inv, uv0, uv1, uv2, flat};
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
    if (quick) {
      Pixel* out = &target.at(xs, y);
      auto one = [&](int i) {
        const int64_t at[3] = {w[0] + stepX[0] * i, w[1] + stepX[1] * i, w[2] + stepX[2] * i};
        blend(out[i], colourAt(at));
      };
      if (flatTexturedSpan(out, xe - xs + 1, w, stepX, bias, span, one)) {
        for (int k = 0; k < 3; ++k) row[k] += stepY[k];
        continue;
      }
    }
    // Colours first, then the blending, a few dozen pixels at a time: two short loops whose
    // pixels do not wait for one another, where one long one would.
    constexpr int kChunk = 32;
    Colour4 colours[kChunk];
    for (int x = xs; x <= xe; x += kChunk) {
      const int n = std::min(kChunk, xe - x + 1);
      for (int i = 0; i < n; ++i) {
        colours[i] = colourAt(w);
        for (int k = 0; k < 3; ++k) w[k] += stepX[k];
      }
      Pixel* out = &target.at(x, y);
      for (int i = 0; i < n; ++i) blend(out[i], colours[i]);
    }
    for (int k = 0; k < 3; ++k) row[k] += stepY[k];
  }
}

}  // namespace

}  // namespace flagshot

// Room backgrounds: felt with a vignette and a faint, fixed noise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <thread>
#include <utility>
#include <vector>

#include "art/groups.h"
#include "art/kit.h"
#include "platform/draw/lanes.h"
#include "platform/draw/wide_lanes.h"

namespace flagshot::art {

namespace {

constexpr int kRoomW = 960, kRoomH = 1704;

constexpr uint64_t kHashX = 0x9E3779B97F4A7C15ull, kHashY = 0xC2B2AE3D27D4EB4Full;

// -1..1 from a hash of the cell and the seed: the same on every build.
double grain(uint64_t h) {
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 33;
  // Below 2^53, so as a signed number it converts the same, without the unsigned one's detour.
  return static_cast<double>(static_cast<int64_t>(h >> 11)) * (2.0 / 9007199254740992.0) - 1;
}

// -1..1, the same for the same cell and seed on every build.
double hashNoise(int64_t x, int64_t y, uint64_t seed) {
  return grain(static_cast<uint64_t>(x) * kHashX ^ static_cast<uint64_t>(y) * kHashY ^ seed);
}

// Clamps without a branch: min and max of doubles are single instructions.
double feltClamp(double v) {
  return std::min(std::max(v, 0.0), 1.0);
}

// Several pixels at a time: lanes of doubles, each lane's every operation the one a single
// pixel's makes (an IEEE square root, quotient, product or sum is the same bits in a lane as
// alone). The vignette's square roots go two at a time.
using Two = double __attribute__((vector_size(16)));

Two sqrtOf(Two v) {
#ifdef __SSE2__
  return _mm_sqrt_pd(v);
#else
  return Two{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}
// std::max and std::min, lane by lane: the same choice where the two are equal.
Two maxOf(Two v, Two lo) {
  return v < lo ? lo : v;
}
Two minOf(Two v, Two hi) {
  return hi < v ? hi : v;
}

// What depends on the column alone, worked out once per column: the lattice cell and the
// blend across it, the vignette's square distance, the grain's hash of x.
struct FeltColumn {
  int i;
  double fx, dx2;
  uint64_t hashX;
};

// One row of opaque felt: what the row's pixels share.
struct FeltRow {
  const FeltColumn* columns;
  const double *above, *below;  // the lattice rows the row lies between
  const double* vignette;       // by column
  double keepY, fy;
  uint64_t hashY;
  double feltR, feltG, feltB, dr, dg, db;
  Rgba* out;
  int width;
};

// std::max and std::min, lane by lane: the same choice where the two are equal.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Real feltMax(const typename Lanes<N>::Real& v,
                                                              const typename Lanes<N>::Real& lo) {
  return v < lo ? lo : v;
}
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Real feltMin(const typename Lanes<N>::Real& v,
                                                              const typename Lanes<N>::Real& hi) {
  return hi < v ? hi : v;
}
// std::fabs, lane by lane: the sign bit cleared.
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Real feltAbs(const typename Lanes<N>::Real& v) {
  using Bits = typename Lanes<N>::Mask;
  Bits bits;
  std::memcpy(&bits, &v, sizeof v);
  bits &= INT64_MAX;
  typename Lanes<N>::Real out;
  std::memcpy(&out, &bits, sizeof out);
  return out;
}
// pixelOf's byte of an opaque pixel's channel: through a float, clamped, rounded (0.5 to 255.5
// before the truncation, which a 32-bit whole takes as a 64-bit one would).
template <int N>
[[gnu::always_inline]] inline typename Lanes<N>::Whole feltByte(const typename Lanes<N>::Real& v) {
  using Real = typename Lanes<N>::Real;
  const Real f =
      __builtin_convertvector(__builtin_convertvector(v, typename Lanes<N>::Floats), Real);
  const Real zero = Real{} * 0, one = zero + 1;
  return __builtin_convertvector(feltMin<N>(feltMax<N>(f, zero), one) * 255 + 0.5,
                                 typename Lanes<N>::Whole);
}

// The row's opaque pixels N at a time from the first; where it stopped (fewer than N left).
template <int N>
[[gnu::always_inline]] inline int opaqueFeltLanes(const FeltRow& f) {
  using Real = typename Lanes<N>::Real;
  using Whole = typename Lanes<N>::Whole;
  const Real zero = Real{} * 0, one = zero + 1;
  const Real keepYs = zero + f.keepY, fys = zero + f.fy;
  int c = 0;
  for (; c + N <= f.width; c += N) {
    const FeltColumn* col = f.columns + c;
    const std::make_index_sequence<N> each;
    const Real fx = lanesOf<Real>([&](size_t k) { return col[k].fx; }, each);
    const Real a0 = lanesOf<Real>([&](size_t k) { return f.above[col[k].i]; }, each);
    const Real a1 = lanesOf<Real>([&](size_t k) { return f.above[col[k].i + 1]; }, each);
    const Real b0 = lanesOf<Real>([&](size_t k) { return f.below[col[k].i]; }, each);
    const Real b1 = lanesOf<Real>([&](size_t k) { return f.below[col[k].i + 1]; }, each);
    const Real s =
        lanesOf<Real>([&](size_t k) { return f.vignette[c + static_cast<int>(k)]; }, each);
    const Real noise = lanesOf<Real>([&](size_t k) { return grain(col[k].hashX ^ f.hashY); }, each);
    const Real blotch = (a0 + (a1 - a0) * fx) * keepYs + (b0 + (b1 - b0) * fx) * fys;
    const Real mr = f.feltR + f.dr * s, mg = f.feltG + f.dg * s, mb = f.feltB + f.db * s;
    const Real amount = 0.018 * noise + 0.012 * blotch;
    const Real toward = amount > 0 ? one : zero;
    const Real k = feltAbs<N>(amount);
    const Whole red = feltByte<N>(mr + (toward - mr) * k),
                green = feltByte<N>(mg + (toward - mg) * k),
                blue = feltByte<N>(mb + (toward - mb) * k);
    for (int lane = 0; lane < N; ++lane) {
      f.out[c + lane] = {static_cast<uint8_t>(red[lane]), static_cast<uint8_t>(green[lane]),
                         static_cast<uint8_t>(blue[lane]), 255};
    }
  }
  return c;
}

int opaqueFeltPairs(const FeltRow& f) {
  return opaqueFeltLanes<2>(f);
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) int opaqueFeltFours(const FeltRow& f) {
  return opaqueFeltLanes<4>(f);
}
#endif

// The row's opaque pixels as many at a time as the machine takes; where it stopped.
int opaqueFelt(const FeltRow& f) {
#if defined(__x86_64__)
  if (wideLanes()) return opaqueFeltFours(f);
#endif
  return opaqueFeltPairs(f);
}

// Straight to the image, pixel by pixel: a room-sized painter would hold four floats a pixel and
// call back for each, which made this the slowest thing at start-up. The arithmetic is the
// painter's own (straight colour clamped, premultiplied into floats, back to bytes), so the
// pixels are the same. Each pixel stands on its own, so any part of the room is painted alone
// exactly as the whole: `out` holds the part whose top left is (left, top).
//
// Every operation on doubles is the one the plain formula makes, in the same order, so the bits
// are the same; only what repeats along a row or a column is worked out once, and the choices
// (the clamps, whether the grain lightens or darkens) are selects, not branches: the grain is
// random, and a branch on it missed half the time.
void paintFelt(Colour4 felt, Colour4 edge, uint64_t seed, int left, int top, Image& out) {
  // Smooth blotches a few dozen pixels wide over a fine per-pixel grain.
  constexpr int kCell = 48;
  constexpr int cols = kRoomW / kCell + 2, rows = kRoomH / kCell + 2;
  std::vector<double> lattice(static_cast<size_t>(cols) * rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i)
      lattice[static_cast<size_t>(j) * cols + i] = hashNoise(i, j, seed + 1);
  }
  std::vector<FeltColumn> columns(static_cast<size_t>(out.width));
  for (int c = 0; c < out.width; ++c) {
    const int x = left + c;
    double u = (x + 0.5) / kCell;
    int i = static_cast<int>(u);
    double fx = u - i;
    fx = fx * fx * (3 - 2 * fx);
    const double dx = (x + 0.5 - kRoomW / 2.0) / (kRoomW / 2.0);
    columns[static_cast<size_t>(c)] = {i, fx, dx * dx, static_cast<uint64_t>(int64_t{x}) * kHashX};
  }
  // The vignette depends on the square distances alone, and column x has the very same one as
  // column kRoomW - 1 - x (both halves of the room measure it from exact, opposite values): each
  // row works it out for one column of each such pair inside the part and copies it to the
  // other. The square root and the division are the dearest operations of a texel.
  std::vector<int> own, mirrored;  // columns worked out; columns copied, from `mirrorOf`
  std::vector<int> mirrorOf(static_cast<size_t>(out.width));
  for (int c = 0; c < out.width; ++c) {
    const int m = kRoomW - 1 - (left + c) - left;
    if (left + c >= kRoomW / 2 && m >= 0 && m < c) {
      mirrored.push_back(c);
      mirrorOf[static_cast<size_t>(c)] = m;
    } else {
      own.push_back(c);
    }
  }
  // The colour's change from the felt to the edge, per channel, as mix() takes it.
  const double dr = edge.r - felt.r, dg = edge.g - felt.g, db = edge.b - felt.b,
               da = edge.a - felt.a;
  // Opaque felt stays opaque (its alpha's change is nothing), so its pixels take pixelOf's
  // opaque path: straight bytes of the clamped channels. Two pixels at a time, then.
  const bool opaque = felt.a == 1 && edge.a == 1;
  auto rowsOf = [&](int first, int last) {
    std::vector<double> vignette(static_cast<size_t>(out.width));  // this row's, by column
    for (int r = first; r < last; ++r) {
      const int y = top + r;
      double dy = (y + 0.5 - kRoomH / 2.0) / (kRoomH / 2.0);
      const double dy2 = dy * dy;
      double v = (y + 0.5) / kCell;
      int j = static_cast<int>(v);
      double fy = v - j;
      fy = fy * fy * (3 - 2 * fy);
      const double keepY = 1 - fy;
      const double* above = &lattice[static_cast<size_t>(j) * cols];
      const double* below = above + cols;
      const uint64_t hashY = static_cast<uint64_t>(int64_t{y}) * kHashY ^ seed;
      Rgba* row = &out.at(0, r);
      {
        const Two dy2s{dy2, dy2};
        size_t k = 0;
        for (; k + 1 < own.size(); k += 2) {
          const Two dx2{columns[static_cast<size_t>(own[k])].dx2,
                        columns[static_cast<size_t>(own[k + 1])].dx2};
          const Two d = sqrtOf((dx2 + dy2s) / 2);
          const Two t = minOf(maxOf((d - 0.3) / 0.7, Two{0, 0}), Two{1, 1});
          const Two s = t * t * (3 - 2 * t);
          vignette[static_cast<size_t>(own[k])] = s[0];
          vignette[static_cast<size_t>(own[k + 1])] = s[1];
        }
        for (; k < own.size(); ++k) {
          const double d = std::sqrt((columns[static_cast<size_t>(own[k])].dx2 + dy2) / 2);
          const double t = std::min(std::max((d - 0.3) / 0.7, 0.0), 1.0);
          vignette[static_cast<size_t>(own[k])] = t * t * (3 - 2 * t);
        }
        for (const int c : mirrored)
          vignette[static_cast<size_t>(c)] = vignette[static_cast<size_t>(mirrorOf[c])];
      }
      int c = 0;
      if (opaque) {
        c = opaqueFelt({columns.data(), above, below, vignette.data(), keepY, fy, hashY, felt.r,
                        felt.g, felt.b, dr, dg, db, row, out.width});
      }
      for (; c < out.width; ++c) {
        const FeltColumn& col = columns[static_cast<size_t>(c)];
        const int i = col.i;
        const double fx = col.fx;
        double blotch = (above[i] + (above[i + 1] - above[i]) * fx) * keepY +
                        (below[i] + (below[i + 1] - below[i]) * fx) * fy;
        const double s = vignette[static_cast<size_t>(c)];
        // mix(felt, edge, s)
        const double mr = felt.r + dr * s, mg = felt.g + dg * s, mb = felt.b + db * s,
                     ma = felt.a + da * s;
        // shade(that, amount): towards white where it is above zero, towards black elsewhere;
        // alpha stays (its own change is nothing).
        const double amount = 0.018 * grain(col.hashX ^ hashY) + 0.012 * blotch;
        const double toward = static_cast<double>(amount > 0), k = std::fabs(amount);
        const double cr = mr + (toward - mr) * k, cg = mg + (toward - mg) * k,
                     cb = mb + (toward - mb) * k, ca = ma + (ma - ma) * k;
        const double na = feltClamp(ca);
        row[c] =
            pixelOf(static_cast<float>(feltClamp(cr) * na), static_cast<float>(feltClamp(cg) * na),
                    static_cast<float>(feltClamp(cb) * na), static_cast<float>(na));
      }
    }
  };
  // A whole room (a screenshot's) in bands side by side; a part is drawn on the thread that
  // draws it.
#ifndef __EMSCRIPTEN__
  constexpr long kBandTexels = 1'000'000;
  if (static_cast<long>(out.width) * out.height >= kBandTexels) {
    constexpr int kBands = 4;
    std::vector<std::thread> helpers;
    for (int k = 1; k < kBands; ++k)
      helpers.emplace_back(rowsOf, out.height * k / kBands, out.height * (k + 1) / kBands);
    rowsOf(0, out.height / kBands);
    for (std::thread& t : helpers) t.join();
    return;
  }
#endif
  rowsOf(0, out.height);
}

// The felt is the largest picture of the game: it is never held whole for the window, whose
// painter keeps what it has drawn of it at the display's size.
void addFelt(SpriteRegistry& sprites, const char* name, Colour4 felt, Colour4 edge, uint64_t seed) {
  sprites.add(Sprite::inParts(
      name, kRoomW, kRoomH, 0, 0, 1, boxShape(0, 0, kRoomW, kRoomH),
      [=](int, int x, int y, Image& out) { paintFelt(felt, edge, seed, x, y, out); }));
}

}  // namespace

void addBackgrounds(SpriteRegistry& sprites) {
  addFelt(sprites, "bg_table", palette::felt, palette::feltDeep, 0x7AB1E5EEDull);
  addFelt(sprites, "bg_menu", palette::feltLight, shade(palette::feltLight, -0.18), 0x3E4055EEDull);
}

}  // namespace flagshot::art

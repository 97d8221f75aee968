// Room backgrounds: felt with a vignette and a faint, fixed noise.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "art/groups.h"
#include "art/kit.h"

namespace flagshot::art {

namespace {

constexpr int kRoomW = 960, kRoomH = 1704;

// -1..1, the same for the same cell and seed on every build.
double hashNoise(int64_t x, int64_t y, uint64_t seed) {
  uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
               static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ seed;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  h ^= h >> 33;
  return (h >> 11) * (2.0 / 9007199254740992.0) - 1;
}

// Straight to the image, pixel by pixel: a room-sized painter would hold four floats a pixel and
// call back for each, which made this the slowest thing at start-up. The arithmetic is the
// painter's own (straight colour clamped, premultiplied into floats, back to bytes), so the
// pixels are the same. Each pixel stands on its own, so any part of the room is painted alone
// exactly as the whole: `out` holds the part whose top left is (left, top).
void paintFelt(Colour4 felt, Colour4 edge, uint64_t seed, int left, int top, Image& out) {
  // Smooth blotches a few dozen pixels wide over a fine per-pixel grain.
  constexpr int kCell = 48;
  constexpr int cols = kRoomW / kCell + 2, rows = kRoomH / kCell + 2;
  std::vector<double> lattice(static_cast<size_t>(cols) * rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < cols; ++i)
      lattice[static_cast<size_t>(j) * cols + i] = hashNoise(i, j, seed + 1);
  }
  auto at = [&](int ii, int jj) { return lattice[static_cast<size_t>(jj) * cols + ii]; };
  auto clamp01 = [](double v) { return v < 0 ? 0 : v > 1 ? 1 : v; };
  // What depends on the column alone, worked out once per column.
  struct Column {
    int i;
    double fx, dx;
  };
  std::vector<Column> columns(static_cast<size_t>(out.width));
  for (int c = 0; c < out.width; ++c) {
    const int x = left + c;
    double u = (x + 0.5) / kCell;
    int i = static_cast<int>(u);
    double fx = u - i;
    fx = fx * fx * (3 - 2 * fx);
    columns[static_cast<size_t>(c)] = {i, fx, (x + 0.5 - kRoomW / 2.0) / (kRoomW / 2.0)};
  }
  auto rowsOf = [&](int first, int last) {
    for (int r = first; r < last; ++r) {
      const int y = top + r;
      double dy = (y + 0.5 - kRoomH / 2.0) / (kRoomH / 2.0);
      double v = (y + 0.5) / kCell;
      int j = static_cast<int>(v);
      double fy = v - j;
      fy = fy * fy * (3 - 2 * fy);
      for (int c = 0; c < out.width; ++c) {
        const int x = left + c;
        const auto [i, fx, dx] = columns[static_cast<size_t>(c)];
        double blotch = (at(i, j) + (at(i + 1, j) - at(i, j)) * fx) * (1 - fy) +
                        (at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx) * fy;
        double d = std::sqrt((dx * dx + dy * dy) / 2);
        double t = std::clamp((d - 0.3) / 0.7, 0.0, 1.0);
        Colour4 c4 = shade(mix(felt, edge, t * t * (3 - 2 * t)),
                           0.018 * hashNoise(x, y, seed) + 0.012 * blotch);
        double na = clamp01(c4.a);
        float r4 = static_cast<float>(clamp01(c4.r) * na),
              g4 = static_cast<float>(clamp01(c4.g) * na),
              b4 = static_cast<float>(clamp01(c4.b) * na), a4 = static_cast<float>(na);
        out.at(c, r) = pixelOf(r4, g4, b4, a4);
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

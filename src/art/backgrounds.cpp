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
// pixels are the same.
Image paintFelt(Colour4 felt, Colour4 edge, uint64_t seed) {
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
  std::vector<Column> columns(kRoomW);
  for (int x = 0; x < kRoomW; ++x) {
    double u = (x + 0.5) / kCell;
    int i = static_cast<int>(u);
    double fx = u - i;
    fx = fx * fx * (3 - 2 * fx);
    columns[static_cast<size_t>(x)] = {i, fx, (x + 0.5 - kRoomW / 2.0) / (kRoomW / 2.0)};
  }
  Image out(kRoomW, kRoomH);
  auto rowsOf = [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      double dy = (y + 0.5 - kRoomH / 2.0) / (kRoomH / 2.0);
      double v = (y + 0.5) / kCell;
      int j = static_cast<int>(v);
      double fy = v - j;
      fy = fy * fy * (3 - 2 * fy);
      for (int x = 0; x < kRoomW; ++x) {
        const auto [i, fx, dx] = columns[static_cast<size_t>(x)];
        double blotch = (at(i, j) + (at(i + 1, j) - at(i, j)) * fx) * (1 - fy) +
                        (at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx) * fy;
        double d = std::sqrt((dx * dx + dy * dy) / 2);
        double t = std::clamp((d - 0.3) / 0.7, 0.0, 1.0);
        Colour4 c = shade(mix(felt, edge, t * t * (3 - 2 * t)),
                          0.018 * hashNoise(x, y, seed) + 0.012 * blotch);
        double na = clamp01(c.a);
        float r = static_cast<float>(clamp01(c.r) * na), g = static_cast<float>(clamp01(c.g) * na),
              b = static_cast<float>(clamp01(c.b) * na), a = static_cast<float>(na);
        out.at(x, y) = pixelOf(r, g, b, a);
      }
    }
  };
  // Every pixel stands on its own, so bands of rows can be painted side by side: it is the
  // largest picture of the game, painted while the window opens.
#ifndef __EMSCRIPTEN__
  constexpr int kBands = 4;
  std::vector<std::thread> helpers;
  for (int k = 1; k < kBands; ++k)
    helpers.emplace_back(rowsOf, kRoomH * k / kBands, kRoomH * (k + 1) / kBands);
  rowsOf(0, kRoomH / kBands);
  for (std::thread& t : helpers) t.join();
#else
  rowsOf(0, kRoomH);
#endif
  return out;
}

void addFelt(SpriteRegistry& sprites, const char* name, Colour4 felt, Colour4 edge, uint64_t seed) {
  sprites.add(Sprite(name, kRoomW, kRoomH, 0, 0, 1, boxShape(0, 0, kRoomW, kRoomH),
                     [=](int) { return paintFelt(felt, edge, seed); }));
}

}  // namespace

void addBackgrounds(SpriteRegistry& sprites) {
  addFelt(sprites, "bg_table", palette::felt, palette::feltDeep, 0x7AB1E5EEDull);
  addFelt(sprites, "bg_menu", palette::feltLight, shade(palette::feltLight, -0.18), 0x3E4055EEDull);
}

}  // namespace flagshot::art

// Room backgrounds: felt with a vignette and a faint, fixed noise.
#include <algorithm>
#include <cmath>
#include <cstdint>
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

void addFelt(SpriteRegistry& sprites, const char* name, Colour4 felt, Colour4 edge, uint64_t seed) {
  auto paint = [=](Painter& p, int) {
    // Smooth blotches a few dozen pixels wide over a fine per-pixel grain.
    constexpr int kCell = 48;
    constexpr int cols = kRoomW / kCell + 2, rows = kRoomH / kCell + 2;
    std::vector<double> lattice(static_cast<size_t>(cols) * rows);
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < cols; ++i)
        lattice[static_cast<size_t>(j) * cols + i] = hashNoise(i, j, seed + 1);
    }
    auto blotch = [&](int x, int y) {
      double u = (x + 0.5) / kCell, v = (y + 0.5) / kCell;
      int i = static_cast<int>(u), j = static_cast<int>(v);
      double fx = u - i, fy = v - j;
      fx = fx * fx * (3 - 2 * fx);
      fy = fy * fy * (3 - 2 * fy);
      auto at = [&](int ii, int jj) { return lattice[static_cast<size_t>(jj) * cols + ii]; };
      return (at(i, j) + (at(i + 1, j) - at(i, j)) * fx) * (1 - fy) +
             (at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fx) * fy;
    };
    p.apply([&](int x, int y, Colour4) {
      double dx = (x + 0.5 - kRoomW / 2.0) / (kRoomW / 2.0);
      double dy = (y + 0.5 - kRoomH / 2.0) / (kRoomH / 2.0);
      double d = std::sqrt((dx * dx + dy * dy) / 2);
      double t = std::clamp((d - 0.3) / 0.7, 0.0, 1.0);
      Colour4 c = mix(felt, edge, t * t * (3 - 2 * t));
      return shade(c, 0.018 * hashNoise(x, y, seed) + 0.012 * blotch(x, y));
    });
  };
  sprites.add(makeSprite(name, kRoomW, kRoomH, 0, 0, boxShape(0, 0, kRoomW, kRoomH), paint));
}

}  // namespace

void addBackgrounds(SpriteRegistry& sprites) {
  addFelt(sprites, "bg_table", palette::felt, palette::feltDeep, 0x7AB1E5EEDull);
  addFelt(sprites, "bg_menu", palette::feltLight, shade(palette::feltLight, -0.18), 0x3E4055EEDull);
}

}  // namespace flagshot::art

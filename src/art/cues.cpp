#include <algorithm>
#include <cmath>
#include <string>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

// Pointing right: the butt at the left, the tip at the image's right end.
constexpr double kButtX = 2, kTipX = 538, kMidY = 12;
constexpr double kButtHalf = 9.5, kTipHalf = 4.2;
constexpr double kFerrule = 10, kChalk = 7;

double halfAt(double x) {
  double t = std::clamp((x - kButtX) / (kTipX - kButtX), 0.0, 1.0);
  return kButtHalf + (kTipHalf - kButtHalf) * t;
}

// The base colour of a cue along its length (and across, for inlays).
using Pattern = std::function<Colour4(double x, double across)>;

void paintShaft(PlacedPainter& p, const Pattern& pattern) {
  double shaftEnd = kTipX - kChalk - kFerrule;
  Region shaft = roundPolygon({{kButtX, kMidY - kButtHalf},
                               {kTipX - kChalk + 1, kMidY - kTipHalf},
                               {kTipX - kChalk + 1, kMidY + kTipHalf},
                               {kButtX, kMidY + kButtHalf}},
                              3);
  // Round-looking: lighter just above the middle, darker along the underside.
  auto cylinder = [&](Colour4 c, Vec2 q) {
    double across = (q.y - kMidY) / halfAt(q.x);
    double light = 0.35 * std::exp(-std::pow((across + 0.35) * 2.4, 2));
    Colour4 out = shade(c, light);
    if (across > 0.2) out = shade(out, -0.32 * (across - 0.2) / 0.8);
    return out;
  };
  p.fill(shaft, [&](Vec2 q) {
    if (q.x > shaftEnd) return cylinder(hex(0xF5F2EA), q);
    return cylinder(pattern(q.x, (q.y - kMidY) / halfAt(q.x)), q);
  });
  Region chalk =
      roundRect(kTipX - kChalk - 1, kMidY - kTipHalf + 0.3, kTipX, kMidY + kTipHalf - 0.3, 2.5);
  p.fill(chalk, [&](Vec2 q) { return cylinder(hex(0x3D8FD1), q); });
  p.stroke(grow(unite(shaft, chalk), -0.5), 1, {0, 0, 0, 0.5});
}

// A thin ring around the shaft at x.
bool ring(double x, double at, double width = 2.5) {
  return std::fabs(x - at) < width / 2;
}

const Pattern& pattern(int look) {
  static const Pattern patterns[kCueLooks] = {
      [](double x, double across) {
        const Colour4 maple = hex(0xE7C488), grip = hex(0x3A2418);
        if (x < 14) return hex(0x1C1410);
        if (x < 190) {
          // Leather wrap: fine lighter seams.
          return std::fmod(x - 14, 7) < 1.2 ? shade(grip, 0.18) : grip;
        }
        if (ring(x, 192) || ring(x, 330)) return hex(0x2A1A10);
        if (x < 300) {
          // Dark points reaching up the forearm: one facing us, two seen edge-on.
          double left = 1 - (x - 194) / 106;
          if (std::fabs(across) < 0.75 * left || std::fabs(across) > 1 - 0.4 * left) {
            return hex(0x5A3418);
          }
        }
        double grain = 0.04 * std::sin(x * 0.21 + across * 3) + 0.03 * std::sin(x * 0.057);
        return shade(maple, grain);
      },
      [](double x, double across) {
        const Colour4 ebony = hex(0x2A2226), red = hex(0xC62828);
        if (x < 16) return red;
        if (x < 180) return std::fmod(x - 16, 8) < 1.4 ? shade(red, -0.35) : shade(red, -0.12);
        if (ring(x, 182, 3) || ring(x, 340, 3) || ring(x, 348, 1.5)) return red;
        if (x > 200 && x < 320) {
          // Red diamonds inlaid along the forearm.
          double cx = 200 + 30 * std::floor((x - 200) / 30) + 15;
          if (std::fabs(x - cx) / 12 + std::fabs(across) / 0.55 < 1) return shade(red, 0.1);
        }
        return shade(ebony, 0.03 * std::sin(x * 0.3));
      },
      [](double x, double across) {
        const Colour4 gold = hex(0xE3B341), blue = hex(0x1E5AA8);
        if (x < 16) return shade(blue, -0.3);
        if (x < 185) {
          double diag = std::fmod(x + across * 6 + 40, 12);
          return diag < 2 ? gold : blue;
        }
        if (ring(x, 187, 4) || ring(x, 345, 3)) return blue;
        if (x < 345 && std::fabs(across) < 0.25) return shade(blue, 0.15);
        return shade(gold, 0.05 * std::sin(x * 0.12));
      },
  };
  return patterns[look - 1];
}

}  // namespace

void paintCue(Painter& painter, int look, const Transform& t) {
  PlacedPainter p(painter, t);
  paintShaft(p, pattern(look));
}

void addCues(SpriteRegistry& sprites) {
  // The shaft box, origin 36 px in front of the tip (not used for play).
  Shape shape = boxShape(-576, -10, -36, 10);
  for (int look = 1; look <= kCueLooks; ++look) {
    sprites.add(makeSprite("spr_istaka" + std::to_string(look), 540, 24, 576, 12, shape,
                           [look](Painter& p, int) { paintCue(p, look); }));
  }
}

}  // namespace flagshot::art

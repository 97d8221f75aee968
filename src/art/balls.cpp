/*
 * Paints the ball sprites from a table of designs, each a base colour, a marking and a gloss,
 * drawn in one 64 px frame. paintBall lays down the base, the marking, then the shading and
 * highlight common to every look, under the transform it is given; addBalls registers sprites that
 * paint through it. Looks are numbered from 1, by their place in the table.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

constexpr Vec2 kCentre{32, 32};
constexpr double kRadius = 30.5;  // 1.5 px clear of the edge for smooth turning

// Ball markings sit off-centre so that the sprite's turning reads as a spin.
using Marking = std::function<void(PlacedPainter&, const Region& body)>;

struct Look {
  const char* name;
  Colour4 base;
  Marking marking;
  double gloss = 0.45;
};

// Corners of a regular polygon, in order from startDeg. With y growing downwards, -90 is straight
// up: for n = 5 the next corner is at -18 degrees, to the upper right.
std::vector<Vec2> regular(Vec2 c, double r, int n, double startDeg) {
  std::vector<Vec2> pts;
  for (int k = 0; k < n; ++k) {
    double a = (startDeg + 360.0 * k / n) * std::numbers::pi / 180;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

// Built once, on the first call, so references to its entries stay valid. Order counts, as look n
// is entry n - 1, and the table must hold at least kBallLooks entries, since addBalls indexes it
// unchecked.
const std::vector<Look>& looks() {
  static constexpr Colour4 cream = hex(0xFBFAF4);  // static: the lambdas use it uncaptured
  static const std::vector<Look> all = {
      {"spr_ball1", cream,
       [](PlacedPainter& p, const Region&) {
         p.fill(circle({32, 13}, 4), palette::red);
         p.fill(circle({32, 51}, 4), palette::red);
       }},
      {"spr_ball2", cream,
       [](PlacedPainter& p, const Region& body) {
         p.fill(intersect(body, roundRect(-10, 20, 74, 44, 0)), palette::orange);
         p.fill(circle({32, 32}, 8.5), cream);
         p.stroke(circle({32, 32}, 5.5), 2, withAlpha(palette::orange, 0.8));
       }},
      {"spr_ball3", hex(0x2E7BE6),
       [](PlacedPainter& p, const Region&) {
         Region s = star({32, 33}, 18, 8, 5, 1.5);
         p.fill(moved(s, {0, 1.2}), {0, 0, 0, 0.25});
         p.fill(s, palette::white);
       }},
      {"spr_ball4", hex(0xFAFAFA),
       [](PlacedPainter& p, const Region& body) {
         const Colour4 patch = hex(0x222222);
         std::vector<Vec2> centre = regular(kCentre, 9.5, 5, -90);
         for (int k = 0; k < 5; ++k) {
           Vec2 v = centre[static_cast<size_t>(k)];
           Vec2 out = kCentre + (v - kCentre) * 2.05;
           p.fill(intersect(body, capsule(v, out, 1.6)), hex(0x9A9A9A));
           double deg = -90 + 72.0 * k + 36;
           Vec2 c = {kCentre.x + 27 * std::cos(deg * std::numbers::pi / 180),
                     kCentre.y + 27 * std::sin(deg * std::numbers::pi / 180)};
           // Rim patches sit halfway between the seams, 27 px out with a 10 px radius; 37 is past
           // the body's 30.5, hence the clip.
           p.fill(intersect(body, roundPolygon(regular(c, 10, 5, deg), 1.5)), patch);
         }
         // Painted last, to cover the seams' inner ends.
         p.fill(roundPolygon(centre, 1.5), patch);
       }},
      {"spr_ball5", hex(0xD4E83C),
       [](PlacedPainter& p, const Region& body) {
         // Fuzz: a fixed sprinkle of lighter and darker dots.
         uint32_t seed = 0x5EED;
         for (int k = 0; k < 90; ++k) {
           // Unsigned wrap-around keeps the sprinkle the same on every run. The shift drops the
           // low bits, the least random of such a generator, and % 56 puts x and y in 4 to 59.
           seed = seed * 1664525u + 1013904223u;
           double x = 4 + (seed >> 8) % 56;
           seed = seed * 1664525u + 1013904223u;
           double y = 4 + (seed >> 8) % 56;
           p.fill(intersect(body, circle({x, y}, 1.3)),
                  k % 2 ? withAlpha(palette::white, 0.22) : Colour4{0.2, 0.3, 0, 0.16});
         }
         for (double side : {-1.0, 1.0}) {
           p.fill(intersect(body, outline(circle({32 + side * 44, 32}, 30), 3.6)), hex(0xFAFAF0));
         }
       }},
      {"spr_ball6", palette::gold,
       [](PlacedPainter& p, const Region& body) {
         p.fill(body,
                radial({26, 24}, 40,
                       {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldDeep}}));
         p.stroke(circle(kCentre, 21), 2, withAlpha(palette::goldDeep, 0.7));
         p.stroke(circle(kCentre, 23.2), 1, withAlpha(palette::goldLight, 0.8));
         Region s = star({32, 33}, 12, 5.5, 5, 1);
         p.fill(moved(s, {0, 1}), withAlpha(palette::goldDeep, 0.8));
         p.fill(s, palette::goldLight);
       },
       0.6},
      {"spr_balldiger", hex(0x1B1B1B),
       [](PlacedPainter& p, const Region&) {
         p.fill(circle({32, 32}, 12), hex(0x2C2C2C));
         p.stroke(circle({32, 32}, 12), 1.5, hex(0x454545));
         p.fill(capsule({44, 46}, {47, 43}, 3), withAlpha(palette::white, 0.35));
       },
       0.75},
  };
  return all;
}

}  // namespace

void paintBall(Painter& painter, int look, const Transform& t) {
  // at() throws for a look outside the table, 0 included, as 0 - 1 wraps to a huge index.
  const Look& l = looks().at(static_cast<size_t>(look - 1));
  PlacedPainter p(painter, t);
  Region body = circle(kCentre, kRadius);
  p.fill(body, l.base);
  l.marking(p, body);
  // Round shading: light in the middle, darker towards the rim.
  p.fill(body, radial(kCentre, kRadius,
                      {{0, withAlpha(palette::white, 0.10)},
                       {0.55, withAlpha(palette::white, 0)},
                       {0.85, {0, 0, 0, 0.10}},
                       {1, {0, 0, 0, 0.32}}}));
  // The highlight reaches about 14.9 + 13 = 27.9 px from the centre, inside the body's 30.5, so it
  // needs no clip.
  Vec2 glint{kCentre.x - 10, kCentre.y - 11};
  p.fill(circle(glint, 13),
         radial(glint, 13,
                {{0, withAlpha(palette::white, l.gloss)}, {1, withAlpha(palette::white, 0)}}));
  // Pulled in by half the line's width: centred on radius 29.9, it ends at the body's 30.5.
  p.stroke(grow(body, -0.6), 1.2, {0, 0, 0, 0.45});
}

void addBalls(SpriteRegistry& sprites) {
  Shape shape{{ConvexPart::circle({0, 0}, 31.5)}};
  for (int look = 1; look <= kBallLooks; ++look) {
    sprites.add(makeSprite(looks()[static_cast<size_t>(look - 1)].name, 64, 64, 32, 32, shape,
                           [look](Painter& p, int) { paintBall(p, look); }));
  }
}

}  // namespace flagshot::art

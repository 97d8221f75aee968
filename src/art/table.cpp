// The pieces on the table: walls, obstacles, glass, the flag and the green zones.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

// Pixels left clear at each image edge. Shapes below that subtract it match the painted outline,
// so change both together.
constexpr double kPad = 2;

void addWall(SpriteRegistry& sprites) {
  // No grain: the middle stretches both ways when walls are scaled.
  auto paint = [](Painter& p, int) {
    Region body = roundRect(1, 1, 31, 31, 5);
    // The stops at 0.2 and 0.26 are close together, so the light top lip ends almost sharply: over
    // y = 1 to 31 it stays flat until y = 7, inside the 8 px slice that keeps its height when the
    // wall is scaled.
    p.fill(body, linear({0, 1}, {0, 31},
                        {{0, palette::woodLight},
                         {0.2, palette::woodLight},
                         {0.26, palette::wood},
                         {1, shade(palette::wood, -0.12)}}));
    p.fill(intersect(grow(body, -2), roundRect(0, 1, 32, 3.5, 0)),
           withAlpha(shade(palette::woodLight, 0.3), 0.6));
    p.stroke(grow(body, -1), 2, palette::woodEdge);
  };
  sprites.add(makeSprite("spr_wall", 32, 32, 0, 0, boxShape(0, 0, 32, 32), paint, 1,
                         NineSlice{8, 8, 8, 8}));
}

// A rounded bar filling its image less the padding; the shape is the bar's box.
void addBar(SpriteRegistry& sprites, const char* name, int w, int h, Colour4 colour) {
  // Half sizes of the bar without its padding: 160 x 40 gives 78 and 18. The shape uses them
  // around the centre, while the painter works in image pixels from the top left.
  double hw = w / 2.0 - kPad, hh = h / 2.0 - kPad;
  auto paint = [=](Painter& p, int) {
    Box box{kPad, kPad, w - kPad, h - kPad};
    // Capping by the half sizes keeps the corners from meeting on a thin bar. The bars added below
    // all reach the cap of 12 and get a radius of 9.6.
    double r = std::min({12.0, hw, hh}) * 0.8;
    solidPiece(p, roundRect(box.left, box.top, box.right, box.bottom, r), box, colour, 2, {0, 1});
  };
  sprites.add(makeSprite(name, w, h, w / 2.0, h / 2.0, boxShape(-hw, -hh, hw, hh), paint));
}

void addGappedBar(SpriteRegistry& sprites) {
  constexpr int w = 420, h = 36;
  // The three blocks share what the padding and two gaps leave: (420 - 4 - 140) / 3 = 92 px each.
  constexpr double gap = 70, block = (w - 2 * kPad - 2 * gap) / 3;
  Shape shape;
  for (int k = 0; k < 3; ++k) {
    // The same left edge as in the painter, moved by half the width because the shape is centred:
    // the blocks start at -208, -46 and 116. The two formulas must stay equal, or a ball would
    // meet a block where none is drawn.
    double left = kPad + k * (block + gap) - w / 2.0;
    shape.parts.push_back(ConvexPart::box(left, -h / 2.0 + kPad, left + block, h / 2.0 - kPad));
  }
  auto paint = [=](Painter& p, int) {
    for (int k = 0; k < 3; ++k) {
      double left = kPad + k * (block + gap);
      Box box{left, kPad, left + block, h - kPad};
      solidPiece(p, roundRect(box.left, box.top, box.right, box.bottom, 10), box, palette::violet,
                 2, {0, 1});
    }
  };
  sprites.add(makeSprite("spr_aralikliengel", w, h, w / 2.0, h / 2.0, shape, paint));
}

// A fork: a handle at the bottom centre and two tines up, three convex parts.
void addFork(SpriteRegistry& sprites) {
  constexpr int w = 180, h = 200;
  // In image pixels, y down. The second tine is the first mirrored about x = 90, so its points run
  // the other way round. The parts overlap around y = 110 to 150, which leaves no crack between
  // tines and handle.
  const std::vector<std::vector<Vec2>> parts = {
      {{2, 2}, {42, 2}, {110, 118}, {110, 150}, {2, 62}},
      {{178, 2}, {138, 2}, {70, 118}, {70, 150}, {178, 62}},
      {{70, 110}, {110, 110}, {110, 198}, {70, 198}},
  };
  Shape shape;
  for (const auto& part : parts) {
    std::vector<Vec2> local;
    // Moves the points to the centred origin: (70, 110) becomes (-20, 10).
    for (Vec2 v : part) local.push_back(v - Vec2{w / 2.0, h / 2.0});
    shape.parts.push_back(ConvexPart::polygon(local));
  }
  auto paint = [=](Painter& p, int) {
    // Each part is rounded before the union, so the painted corners are slightly softer than the
    // shape's sharp ones. Painting the union as one piece keeps edges from showing where the parts
    // overlap.
    Region body = roundPolygon(parts[0], 6);
    for (size_t k = 1; k < parts.size(); ++k) body = unite(body, roundPolygon(parts[k], 6));
    solidPiece(p, body, {2, 2, w - 2.0, h - 2.0}, palette::magenta, 2, {0, 1});
    // A collar where the tines meet the handle.
    Region collar = intersect(body, roundRect(60, 128, 120, 140, 0));
    p.fill(collar, withAlpha(shade(palette::magenta, -0.35), 0.8));
  };
  sprites.add(makeSprite("spr_catal", w, h, w / 2.0, h / 2.0, shape, paint));
}

void addGlass(SpriteRegistry& sprites, const char* name, int w, int h) {
  double hw = w / 2.0 - kPad, hh = h / 2.0 - kPad;
  auto paint = [=](Painter& p, int) {
    double r = std::min({8.0, hw, hh});
    Region body = roundRect(kPad, kPad, w - kPad, h - kPad, r);
    bool tall = h > w;
    // The gradient runs across the short side, so upright glass shades from left to right and flat
    // glass from top to bottom.
    Vec2 from{kPad, kPad}, to = tall ? Vec2{w - kPad, kPad} : Vec2{kPad, h - kPad};
    p.fill(
        body,
        linear(from, to,
               {{0, hex(0xE6F7FF, 0.42)}, {0.5, hex(0xBFE6F7, 0.32)}, {1, hex(0x9FD3EC, 0.38)}}));
    // Glints: two slanted streaks across the ice.
    double len = std::max(w, h);
    Vec2 c{w / 2.0, h / 2.0};
    // Each entry is the streak's offset from the centre as a fraction of the long side, its width
    // and its opacity. On glass 160 px wide, -0.22 puts the first streak's middle at x = 44.8.
    for (auto [at, width, alpha] : {std::tuple{-0.22, 7.0, 0.55}, std::tuple{-0.08, 3.0, 0.4}}) {
      Vec2 mid = tall ? Vec2{c.x, c.y + at * h} : Vec2{c.x + at * w, c.y};
      Vec2 dir = tall ? Vec2{1, -0.8} : Vec2{0.55, -1};
      // The capsule reaches far past the glass both ways, so its round ends never show. The
      // intersection then cuts it 2.5 px inside the edge, clear of the bright outline.
      Region streak = capsule(mid - dir * len, mid + dir * len, width);
      p.fill(intersect(grow(body, -2.5), streak), withAlpha(palette::white, alpha));
    }
    p.stroke(grow(body, -1.2), 2.2, withAlpha(palette::white, 0.92));
    p.stroke(grow(body, -4), 1, withAlpha(palette::white, 0.35));
  };
  sprites.add(makeSprite(name, w, h, w / 2.0, h / 2.0, boxShape(-hw, -hh, hw, hh), paint));
}

void addFlag(SpriteRegistry& sprites) {
  // Only a circle around the hole is given as the shape; the pennant and the upper pole lie
  // outside it.
  Shape shape{{ConvexPart::circle({0, 0}, 20)}};
  sprites.add(makeSprite("spr_bayrak", 100, 170, kFlagHole.x, kFlagHole.y, shape,
                         [](Painter& p, int) { paintFlag(p); }));
}

// The distance to white dashes with round ends running around a rounded rectangle.
Region dashedBorder(double left, double top, double right, double bottom, double radius,
                    double width, double dash, double gap) {
  double cx = (left + right) / 2, cy = (top + bottom) / 2;
  double hx = (right - left) / 2, hy = (bottom - top) / 2;
  // Lengths of the straight runs and of one quarter-circle corner; together they give the
  // perimeter along which dashes are laid.
  double lx = 2 * (hx - radius), ly = 2 * (hy - radius), arc = std::numbers::pi * radius / 2;
  double perimeter = 2 * lx + 2 * ly + 4 * arc;
  // Rounds to a whole number of dashes so the pattern closes without a cut dash. For the 400 x 300
  // zone the perimeter is about 1328, and 1328 / 27 rounds to 49 dashes, each period stretching to
  // about 27.1 px.
  double count = std::max(1.0, std::round(perimeter / (dash + gap)));
  double period = perimeter / count, length = period * dash / (dash + gap);
  Region edge = roundRect(left, top, right, bottom, radius);
  return Region(
      [=](Vec2 p) {
        // s is the distance travelled clockwise along the border, from the left end of the top
        // edge. A point takes the s of the corner or side it lies nearest.
        double qx = p.x - cx, qy = p.y - cy;
        double ax = std::fabs(qx) - (hx - radius), ay = std::fabs(qy) - (hy - radius);
        double s;
        if (ax > 0 && ay > 0) {
          // On a corner: arc length from the corner's start, clockwise.
          bool right = qx > 0, down = qy > 0;
          // The arguments swap from corner to corner so that theta is 0 where the clockwise walk
          // enters the corner and a quarter turn where it leaves.
          double theta = (right != down) ? std::atan2(ax, ay) : std::atan2(ay, ax);
          double base = right && !down   ? lx
                        : right && down  ? lx + arc + ly
                        : !right && down ? 2 * lx + ly + 2 * arc
                                         : 2 * lx + 2 * ly + 3 * arc;
          s = base + radius * theta;
        } else if (ay >= ax) {
          // The bottom edge is walked from right to left, hence the minus before qx; the left edge
          // below likewise runs upwards.
          s = qy < 0 ? qx + (hx - radius) : lx + ly + 2 * arc + (hx - radius) - qx;
        } else {
          s = qx > 0 ? lx + arc + qy + (hy - radius) : 2 * lx + ly + 3 * arc + (hy - radius) - qy;
        }
        double u = std::fmod(s, period);
        if (u < 0) u += period;
        // Past the middle of the gap the next dash is nearer, so u is measured from that one and
        // becomes negative.
        if (u > (period + length) / 2) u -= period;
        // How far the point lies beyond the dash's core. The core is half a width shorter at each
        // end to make room for the round caps, so they do not lengthen the dash.
        double along = std::fabs(u - length / 2) - (length / 2 - width / 2);
        return std::hypot(std::max(along, 0.0), edge(p)) - width / 2;
      },
      {left - width, top - width, right + width, bottom + width});
}

void addZone(SpriteRegistry& sprites, const char* name, int w, int h) {
  auto paint = [=](Painter& p, int) {
    double r = std::min(18.0, std::min(w, h) / 6.0);
    Region body = roundRect(kPad, kPad, w - kPad, h - kPad, r);
    p.fill(body, withAlpha(palette::zone, 0.45));
    // Leaves a rim 10 px wide, a faint lighter band inside the edge.
    p.fill(subtract(body, grow(body, -10)), withAlpha(shade(palette::zone, 0.4), 0.18));
    // The line runs 4 px inside the body with a radius 4 smaller, so its corners share their
    // centres with the body's.
    p.fill(dashedBorder(kPad + 4, kPad + 4, w - kPad - 4, h - kPad - 4, std::max(4.0, r - 4), 4, 16,
                        11),
           withAlpha(palette::white, 0.92));
  };
  // The shape is given the full image size, without the padding the paint leaves.
  sprites.add(makeSprite(name, w, h, w / 2.0, h / 2.0, centredBox(w, h), paint));
}

}  // namespace

// Paints from back to front: ground shadow, rim, hole, cast shadow, cloth, pole, knob. The height
// changes the pole and pennant but leaves the hole alone.
void paintFlag(Painter& painter, const Transform& where, FlagHeight height) {
  constexpr Vec2 hole = kFlagHole;
  PlacedPainter p(painter, where);
  p.fill(ellipse({hole.x, hole.y + 1}, 29, 14), {0, 0, 0, 0.25});
  p.fill(ellipse(hole, 28, 13), hex(0x7CC7AE));
  // Smaller than the rim and 1 px lower, so the rim shows 3.5 px at the back but 1.5 px at the
  // front, which gives the hole depth.
  p.fill(ellipse({hole.x, hole.y + 1}, 25, 10.5),
         linear({0, hole.y - 10}, {0, hole.y + 11},
                {{0, hex(0x041410)}, {0.6, palette::hole}, {1, hex(0x155245)}}));
  const bool tall = height == FlagHeight::tall;
  // The cloth starts half a pixel inside the pole's right edge; the pole is painted later and
  // hides the join.
  constexpr double poleHalf = 2.6, start = hole.x + poleHalf - 0.5;
  // The pole's top, the pennant's tip and its depth along the pole.
  const double top = tall ? 12 : hole.y - 68, tipX = tall ? 95 : hole.x + 44;
  const double depth = tall ? 46 : 28, tipY = top + depth / 2;
  const double wave = tall ? 2.5 : 1.6;
  // The pennant waves a little along its length.
  std::vector<Vec2> pennant;
  for (int k = 0; k <= 16; ++k) {
    double t = k / 16.0;
    double x = start + (tipX - start) * t;
    pennant.push_back({x, top + (tipY - top) * t + wave * std::sin(t * std::numbers::pi * 2)});
  }
  // Back along the lower edge with the same wave, so both edges sway together. They meet at the
  // tip, where the sine is zero: with top 12 and depth 46, both end at y = 35.
  for (int k = 16; k >= 0; --k) {
    double t = k / 16.0;
    double x = start + (tipX - start) * t;
    pennant.push_back(
        {x, top + depth + (tipY - top - depth) * t + wave * std::sin(t * std::numbers::pi * 2)});
  }
  Region cloth = polygon(pennant);
  Region pole = roundRect(hole.x - poleHalf, top - 4, hole.x + poleHalf, hole.y, poleHalf);
  // One shadow for the union, so it is not darker where cloth and pole overlap.
  p.shadow(unite(cloth, pole), 3, {3, 3}, palette::shadow);
  p.fill(cloth, [&](Vec2 q) {
    // Runs from 0 at the pole to 1 at the tip; the folds have the same period as the wave, shifted
    // a little.
    double t = (q.x - start) / (tipX - start);
    double fold = 0.16 * std::sin(t * std::numbers::pi * 2 + 0.6);
    return shade(palette::red, fold);
  });
  p.stroke(grow(cloth, -0.6), 1.2, withAlpha(shade(palette::red, -0.45), 0.8));
  p.fill(pole, linear({hole.x - poleHalf, 0}, {hole.x + poleHalf, 0},
                      {{0, palette::white}, {0.5, palette::paper}, {1, hex(0xB9C4C0)}}));
  const double knob = tall ? 4.5 : 4;
  p.fill(circle({hole.x, top - knob - 0.5}, knob),
         radial({hole.x - 1.5, top - knob - 2}, knob + 1.5,
                {{0, palette::goldLight}, {1, palette::goldDeep}}));
}

void addTablePieces(SpriteRegistry& sprites) {
  addWall(sprites);
  // Levels can switch obj_engel to the long bar, so both wear the same colour.
  addBar(sprites, "spr_engel", 160, 40, palette::coral);
  addBar(sprites, "spr_engeluzun", 300, 40, palette::coral);
  addBar(sprites, "spr_engelkucuk", 100, 36, palette::amber);
  addBar(sprites, "spr_engelenkucuk", 60, 30, palette::sun);
  addBar(sprites, "spr_engeldikey", 40, 200, palette::sky);
  addGappedBar(sprites);
  addFork(sprites);
  addGlass(sprites, "spr_camengel", 160, 40);
  addGlass(sprites, "spr_camkucuk", 100, 36);
  addGlass(sprites, "spr_camdikey", 40, 200);
  addFlag(sprites);
  struct ZoneSize {
    const char* name;
    int w, h;
  };
  // A green zone's extent is its sprite's, so these sizes decide how much room the ball has, not
  // just how the zone looks.
  for (ZoneSize z : {ZoneSize{"spr_yesilbolge1", 400, 300}, ZoneSize{"spr_yesilbolge2", 340, 260},
                     ZoneSize{"spr_yesilbolge3", 300, 220}, ZoneSize{"spr_yesilbolge4", 260, 200},
                     ZoneSize{"spr_yesilbolge5", 220, 180}, ZoneSize{"spr_yesilbolge6", 200, 150},
                     ZoneSize{"spr_yesilbolge7", 160, 140}, ZoneSize{"spr_yesilbolge8", 130, 130},
                     ZoneSize{"spr_yesilbolge125x", 125, 320}}) {
    addZone(sprites, z.name, z.w, z.h);
  }
}

}  // namespace flagshot::art

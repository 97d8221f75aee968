// The pieces of the screens around the levels: the language cards and their marker, and the
// application's icon.
#include <cmath>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

// A flag card is a white rimmed card; the flag fills this field inside the rim.
constexpr Box kCardBody{4, 3, 146, 95};
constexpr Box kField{8, 7, 142, 91};

// Points whose distance along `normal` (a unit vector) from `through` lies in [from, to].
Region slab(Vec2 through, Vec2 normal, double from, double to, Box bounds) {
  return Region(
      [=](Vec2 p) {
        double d = dot(p - through, normal);
        return std::max(from - d, d - to);
      },
      bounds);
}

Region box(Box b) {
  return roundRect(b.left, b.top, b.right, b.bottom, 0);
}

// Red field, white crescent opening towards the fly and a star with a point towards it.
void turkishField(Painter& p, const Region& field) {
  const double g = kField.bottom - kField.top;
  const double midY = (kField.top + kField.bottom) / 2;
  p.fill(field, hex(0xE30A17));
  Vec2 outer{kField.left + g / 2, midY}, inner{outer.x + g / 16, midY};
  Region crescent = subtract(circle(outer, g / 4), circle(inner, g / 5));
  Vec2 starAt{kField.left + g * (1.0 / 2 + 1.0 / 16 + 1.0 / 3 + 1.0 / 8), midY};
  Region mark = unite(crescent, rotated(star(starAt, g / 8, g / 8 * 0.4, 5, 0.4), starAt, 90));
  p.fill(mark, palette::white);
}

// The union flag: the saltires counterchanged, the red one set off the diagonal so that the
// broad white is uppermost at the hoist, then the upright cross over them.
void unionField(Painter& p, const Region& field) {
  const Colour4 blue = hex(0x012169), red = hex(0xC8102E), white = palette::white;
  const double u = (kField.bottom - kField.top) / 30;
  const Vec2 c{(kField.left + kField.right) / 2, (kField.top + kField.bottom) / 2};
  p.fill(field, blue);
  struct Quarter {
    Vec2 corner;
    Box box;
  };
  const Quarter quarters[] = {
      {{kField.left, kField.top}, {kField.left, kField.top, c.x, c.y}},
      {{kField.right, kField.top}, {c.x, kField.top, kField.right, c.y}},
      {{kField.right, kField.bottom}, {c.x, c.y, kField.right, kField.bottom}},
      {{kField.left, kField.bottom}, {kField.left, c.y, c.x, kField.bottom}},
  };
  for (const Quarter& q : quarters) {
    Vec2 d = q.corner - c;
    Vec2 along = d * (1 / length(d));
    // Turned a quarter counterclockwise on screen: the same turn in every quarter.
    Vec2 normal{along.y, -along.x};
    Region quarter = intersect(field, box(q.box));
    p.fill(intersect(quarter, slab(c, normal, -3 * u, 3 * u, q.box)), white);
    p.fill(intersect(quarter, slab(c, normal, 0, 2 * u, q.box)), red);
  }
  Box all = kField;
  Region upright = unite(slab(c, {1, 0}, -5 * u, 5 * u, all), slab(c, {0, 1}, -5 * u, 5 * u, all));
  p.fill(intersect(field, upright), white);
  Region redCross = unite(slab(c, {1, 0}, -3 * u, 3 * u, all), slab(c, {0, 1}, -3 * u, 3 * u, all));
  p.fill(intersect(field, redCross), red);
}

using Field = void (*)(Painter&, const Region&);

void addFlagCard(SpriteRegistry& sprites, const char* name, Field paintField) {
  auto paint = [paintField](Painter& p, int) {
    Region body = roundRect(kCardBody.left, kCardBody.top, kCardBody.right, kCardBody.bottom, 12);
    whiteFace(p, body, kCardBody, 3, {0, 2.5});
    Region field = roundRect(kField.left, kField.top, kField.right, kField.bottom, 8);
    paintField(p, field);
    // Soft cloth light from the top, a little shade at the foot.
    p.fill(field, linear({0, kField.top}, {0, kField.bottom},
                         {{0, withAlpha(palette::white, 0.18)},
                          {0.45, withAlpha(palette::white, 0)},
                          {1, {0, 0, 0, 0.14}}}));
    p.stroke(grow(field, -0.5), 1, {0, 0, 0, 0.22});
  };
  sprites.add(makeSprite(name, 150, 100, 75, 50, centredBox(150, 100), paint));
}

// A glowing yellow frame around a flag card (150 x 100, centred); the card shows through.
void addLanguageMarker(SpriteRegistry& sprites) {
  auto paint = [](Painter& p, int) {
    constexpr double dx = 13, dy = 13;  // where the card's image sits in this one
    Region card = roundRect(kCardBody.left + dx, kCardBody.top + dy, kCardBody.right + dx,
                            kCardBody.bottom + dy, 12);
    Region ring = outline(grow(card, 6), 6.5);
    Mask glow = p.mask(grow(ring, 1.5));
    glow.blur(7);
    clearInside(glow, card);
    p.fill(glow, withAlpha(palette::goldLight, 0.85));
    p.fill(ring, linear({0, 6}, {0, 120},
                        {{0, palette::goldLight}, {0.4, palette::yellow}, {1, palette::gold}}));
    p.stroke(ring, 1.2, withAlpha(palette::goldDeep, 0.55));
    p.stroke(grow(card, 6), 1.5, withAlpha(palette::white, 0.7));
  };
  sprites.add(makeSprite("spr_dilkaresi", 176, 126, 88, 63, centredBox(176, 126), paint));
}

// A warm glow and a golden ring around a level tile (its 148 x 146 face, centred), drawn
// behind the tile of the level to play next: the tile itself stays as it is.
void addNextLevelMark(SpriteRegistry& sprites) {
  auto paint = [](Painter& p, int) {
    constexpr double d = 30;  // where the tile's image sits in this one
    Region face = roundRect(6 + d, 5 + d, 154 + d, 151 + d, 28);
    Region ring = outline(grow(face, 7), 7);
    Mask glow = p.mask(grow(face, 16));
    glow.blur(10);
    clearInside(glow, face);
    p.fill(glow, withAlpha(palette::goldLight, 0.9));
    p.fill(ring, linear({0, 20}, {0, 200},
                        {{0, palette::goldLight}, {0.45, palette::yellow}, {1, palette::gold}}));
    p.stroke(grow(face, 14), 1.5, withAlpha(palette::goldDeep, 0.6));
  };
  sprites.add(makeSprite("spr_siradaki", 220, 220, 110, 110, centredBox(220, 220), paint));
}

void addIcon(SpriteRegistry& sprites) {
  sprites.add(makeSprite("spr_icon", 256, 256, 0, 0, boxShape(0, 0, 256, 256),
                         [](Painter& p, int) { paintIcon(p, false); }));
}

}  // namespace

// Drawn on a 256 px square and scaled to the painter's width, so that every size of the
// package's icons is painted sharp rather than resampled. A maskable one fills its square and
// keeps the flag and ball inside the circle that every launcher's mask leaves (the middle 80%).
void paintIcon(Painter& painter, bool maskable) {
  double k = painter.width() / 256.0;
  PlacedPainter p(painter, {{0, 0}, {0, 0}, k, 0});
  // The flag and ball's place in the design: as they stand, or drawn smaller about the middle.
  const double m = maskable ? 0.75 : 1;
  auto at = [m](Vec2 v) { return Vec2{128 + (v.x - 128) * m, 128 + (v.y - 128) * m}; };
  Region tile = maskable ? roundRect(0, 0, 256, 256, 0) : roundRect(2, 2, 254, 254, 58);
  p.fill(tile, linear({0, 2}, {0, 254}, {{0, shade(palette::feltLight, 0.1)}, {1, palette::felt}}));
  p.fill(tile, radial({128, 110}, 170,
                      {{0, withAlpha(palette::white, 0.10)},
                       {0.6, withAlpha(palette::white, 0)},
                       {1, {0, 0, 0, 0.16}}}));
  paintFlag(painter, {kFlagHole, at({146, 206}) * k, 1.36 * m * k}, FlagHeight::tall);
  Vec2 ball = at({70, 176});
  p.shadow(circle(ball, 37 * m), 5 * m, {0, 5 * m}, palette::shadow);
  paintBall(painter, 1, {{32, 32}, ball * k, 37 / 30.5 * m * k});
  if (maskable) return;  // the launcher draws its own edge
  p.stroke(grow(tile, -1), 2, withAlpha(palette::ink, 0.35));
  p.stroke(grow(tile, -4), 1.5, withAlpha(palette::white, 0.16));
}

void addScreens(SpriteRegistry& sprites) {
  addFlagCard(sprites, "spr_turkbayragi", turkishField);
  addFlagCard(sprites, "spr_ingilizbayragi", unionField);
  addLanguageMarker(sprites);
  addIcon(sprites);
  addNextLevelMark(sprites);
}

}  // namespace flagshot::art

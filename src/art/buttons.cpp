// The round buttons of every screen and the page tabs of the level pages. Icons are drawn in
// a 150 px frame around (75, 75); larger buttons place the same design scaled up.
#include <cmath>
#include <numbers>
#include <string>

#include "art/groups.h"
#include "art/kit.h"

namespace flagshot::art {

namespace {

constexpr Vec2 kMid{75, 75};

Vec2 polar(Vec2 c, double r, double degrees) {
  double a = degrees * std::numbers::pi / 180;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// What a button shows on its face, painted in the 150 px frame.
using Decor = std::function<void(PlacedPainter&)>;

// A mark pressed lightly into the face.
void mark(PlacedPainter& p, const Region& shape, Colour4 colour = palette::felt) {
  p.fill(moved(shape, {0, 2.5}), {0, 0, 0, 0.12});
  p.fill(shape, colour);
}

Decor feltMark(std::function<Region()> shape) {
  return [shape = std::move(shape)](PlacedPainter& p) { mark(p, shape()); };
}

struct Face {
  Colour4 colour = palette::white;
  Colour4 rim{0, 0, 0, 0};  // a coloured ring just inside the edge, unless clear
};

void addButton(SpriteRegistry& sprites, const std::string& name, int size, double touchRadius,
               Face face, Decor decor) {
  auto paint = [=](Painter& p, int) {
    double k = size / 150.0;
    Vec2 c{size / 2.0, size / 2.0 - 2 * k};
    double r = 69 * k;
    Region disc = circle(c, r);
    Box box{c.x - r, c.y - r, c.x + r, c.y + r};
    if (face.colour.r == 1 && face.colour.g == 1 && face.colour.b == 1) {
      whiteFace(p, disc, box, 4 * k, {0, 3 * k});
    } else {
      solidPiece(p, disc, box, face.colour, 4 * k, {0, 3 * k});
    }
    if (face.rim.a > 0) {
      Region ring = outline(grow(disc, -7 * k), 8 * k);
      p.fill(ring, linear({0, box.top}, {0, box.bottom},
                          {{0, shade(face.rim, 0.15)}, {1, shade(face.rim, -0.15)}}));
    }
    PlacedPainter placed(p, {kMid, {size / 2.0, size / 2.0}, k});
    decor(placed);
  };
  Shape shape{{ConvexPart::circle({0, 0}, touchRadius)}};
  sprites.add(makeSprite(name, size, size, size / 2.0, size / 2.0, shape, paint));
}

void addButton(SpriteRegistry& sprites, const std::string& name, Face face, Decor decor) {
  addButton(sprites, name, 150, 72, face, std::move(decor));
}

// A straight arrow with a rounded head, from its tail to the tip of its head.
Region arrow(Vec2 tail, Vec2 tip, double width, double headWidth, double headLength) {
  Vec2 d = tip - tail;
  Vec2 along = d * (1 / length(d));
  Vec2 across{-along.y, along.x};
  Vec2 base = tip - along * headLength;
  Region shaft = capsule(tail, base + along * 2, width);
  Region head = roundPolygon(
      {tip + along * 3, base + across * (headWidth / 2), base - across * (headWidth / 2)}, 3.5);
  return unite(shaft, head);
}

Region retryArrow() {
  Vec2 c{75, 75};
  double r = 33, w = 13;
  Region ring = outline(circle(c, r), w);
  // Open a gap at the upper right; the arrow head closes one end of it.
  double a0 = -75 * std::numbers::pi / 180, a1 = -20 * std::numbers::pi / 180;
  Region gap = polygon(
      {c, c + Vec2{std::cos(a0), std::sin(a0)} * 80, c + Vec2{std::cos(a1), std::sin(a1)} * 80});
  Region arc = subtract(ring, gap);
  Vec2 end = c + Vec2{std::cos(a0), std::sin(a0)} * r;
  Vec2 tangent{std::cos(a0 + std::numbers::pi / 2), std::sin(a0 + std::numbers::pi / 2)};
  Vec2 radial{std::cos(a0), std::sin(a0)};
  Region head = roundPolygon({end + radial * 18, end - radial * 18, end + tangent * 22}, 2.5);
  return unite(arc, head);
}

Region menuGrid() {
  Region grid = roundRect(44, 44, 70, 70, 6);
  for (Vec2 d : {Vec2{36, 0}, Vec2{0, 36}, Vec2{36, 36}}) {
    grid = unite(grid, roundRect(44 + d.x, 44 + d.y, 70 + d.x, 70 + d.y, 6));
  }
  return grid;
}

Region playTriangle() {
  return roundPolygon({{58, 40}, {110, 75}, {58, 110}}, 7);
}

Region house() {
  Region roof = roundPolygon({{75, 34}, {116, 71}, {34, 71}}, 5);
  Region chimney = roundRect(94, 40, 105, 64, 2.5);
  Region body = roundRect(45, 62, 105, 112, 6);
  Region door = roundRect(66, 82, 84, 124, 5);
  return subtract(unite(unite(roof, chimney), body), door);
}

Region gear() {
  Region teeth = circle(kMid, 29);
  for (int k = 0; k < 8; ++k) {
    teeth = unite(teeth, rotated(roundRect(66, 30, 84, 50, 4), kMid, 45.0 * k));
  }
  return subtract(teeth, circle(kMid, 12));
}

// A cue seen from above, the butt thicker than the tip, with the wrap and the tip set apart.
Region cueMark(Vec2 butt, Vec2 tip) {
  Vec2 d = tip - butt;
  double len = length(d);
  Vec2 along = d * (1 / len), across{-along.y, along.x};
  auto at = [&](double t, double half, double side) {
    return butt + along * (t * len) + across * (half * side);
  };
  auto piece = [&](double t0, double t1) {
    double h0 = 7.4 - 4 * t0, h1 = 7.4 - 4 * t1;
    return roundPolygon({at(t0, h0, -1), at(t1, h1, -1), at(t1, h1, 1), at(t0, h0, 1)}, 1.8);
  };
  return unite(unite(piece(0, 0.3), piece(0.34, 0.9)), piece(0.93, 1));
}

// Two cues crossed, the one from the lower left on top with a gap cut around it.
Region crossedCues() {
  Region front = cueMark({40, 110}, {110, 40});
  Region back = cueMark({110, 110}, {40, 40});
  return unite(subtract(back, grow(front, 4)), front);
}

Region ballMark() {
  Region ball = circle(kMid, 34);
  Region spot = circle({82, 68}, 14);
  Region number = star({82, 68.5}, 9, 4, 5, 1);
  return unite(subtract(ball, spot), number);
}

Region door() {
  Region frame = subtract(roundRect(40, 36, 86, 114, 6), roundRect(48, 44, 78, 114, 3));
  // The door swung open towards us: a leaf narrower at its free edge.
  Region leaf = roundPolygon({{48, 44}, {70, 52}, {70, 118}, {48, 114}}, 2);
  Region knob = circle({64, 80}, 3.5);
  return unite(frame, subtract(leaf, knob));
}

// A speaker; waves when the sound is on, a cross when it is off.
Region speaker() {
  Region box = roundRect(36, 61, 54, 89, 3);
  Region cone = roundPolygon({{50, 62}, {76, 42}, {76, 108}, {50, 88}}, 3);
  return unite(box, cone);
}

Region soundWaves() {
  Vec2 c{72, 75};
  Region wedge = polygon({c, polar(c, 70, -48), polar(c, 70, 48)});
  Region waves = intersect(outline(circle(c, 18), 7), wedge);
  return unite(waves, intersect(outline(circle(c, 32), 7), wedge));
}

Region cross(Vec2 c, double reach, double width) {
  return unite(capsule({c.x - reach, c.y - reach}, {c.x + reach, c.y + reach}, width),
               capsule({c.x - reach, c.y + reach}, {c.x + reach, c.y - reach}, width));
}

void addSound(SpriteRegistry& sprites, const char* name, bool on) {
  addButton(sprites, name, {}, [on](PlacedPainter& p) {
    if (on) {
      mark(p, unite(speaker(), soundWaves()));
      return;
    }
    mark(p, speaker());
    mark(p, cross({100, 75}, 11, 9), palette::red);
  });
}

// A tab at a page's side with a chevron pointing to the next (right) or previous page.
void addPageTab(SpriteRegistry& sprites, const char* name, bool right) {
  auto paint = [right](Painter& p, int) {
    Box box{6, 5, 114, 153};
    Region tab = roundRect(box.left, box.top, box.right, box.bottom, 30);
    whiteTile(p, tab, box);
    Region chevron = unite(capsule({48, 46}, {74, 79}, 17), capsule({74, 79}, {48, 112}, 17));
    if (!right) chevron = mirrored(chevron, 61);
    PlacedPainter placed(p);  // through the identity: the same pixels as painting directly
    mark(placed, chevron);
  };
  sprites.add(makeSprite(name, 120, 160, 60, 80, centredBox(120, 160), paint));
}

}  // namespace

void addButtons(SpriteRegistry& sprites) {
  addButton(sprites, "spr_tekrar", {}, feltMark(retryArrow));
  addButton(sprites, "spr_anamenu", {}, feltMark(menuGrid));
  addButton(sprites, "spr_ilerle", {palette::yellow}, feltMark(playTriangle));
  addButton(sprites, "spr_play", 260, 125, {palette::yellow}, [](PlacedPainter& p) {
    Region triangle = roundPolygon({{60, 40}, {112, 75}, {60, 110}}, 7);
    p.fill(moved(triangle, {0, 3.5}), withAlpha(palette::goldDeep, 0.6));
    p.fill(triangle, linear({0, 40}, {0, 110}, {{0, palette::white}, {1, hex(0xFFF3D6)}}));
  });
  addButton(sprites, "spr_home", {}, feltMark(house));
  addButton(sprites, "spr_ayarlar", {}, feltMark(gear));
  addButton(sprites, "spr_buy", {}, feltMark(crossedCues));
  addButton(sprites, "spr_ballbuy", {}, feltMark(ballMark));
  addButton(sprites, "spr_istakabuy", {}, [](PlacedPainter& p) {
    Region cues = transformed(crossedCues(), {kMid, {68, 68}, 0.82});
    Region way = arrow({84, 109}, {126, 109}, 11, 28, 17);
    mark(p, subtract(cues, grow(way, 5)));
    mark(p, way);
  });
  addButton(sprites, "spr_exit", {}, [](PlacedPainter& p) {
    Region way = arrow({70, 80}, {122, 80}, 11, 28, 18);
    mark(p, subtract(door(), grow(way, 4)));
    mark(p, way, palette::red);
  });
  addButton(sprites, "spr_back", {}, feltMark([] {
              return arrow({112, 75}, {36, 75}, 16, 46, 28);
            }));
  addSound(sprites, "spr_sesacik", true);
  addSound(sprites, "spr_seskapali", false);
  addButton(sprites, "spr_sifirla", {palette::white, palette::red},
            [](PlacedPainter& p) { mark(p, mirrored(retryArrow(), 75), palette::red); });
  addPageTab(sprites, "spr_bolumilerle", true);
  addPageTab(sprites, "spr_bolumgeri", false);
}

}  // namespace flagshot::art

// The end-of-attempt panels and the round buttons that sit on them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/groups.h"
#include "art/kit.h"

namespace flagshot::art {

namespace {

constexpr int kPanelW = 760, kPanelH = 640;

void paintRibbon(Painter& p, Colour4 colour, const Font* font, const char* words) {
  Colour4 back = shade(colour, -0.3), fold = shade(colour, -0.5);
  // Tails tucked behind the band, with a notch at their ends.
  for (double side : {-1.0, 1.0}) {
    auto x = [side](double fromCentre) { return kPanelW / 2.0 + side * fromCentre; };
    std::vector<Vec2> tail = {
        {x(300), 64}, {x(376), 64}, {x(350), 114}, {x(376), 164}, {x(300), 164}};
    p.shadow(polygon(tail), 4, {0, 3}, palette::shadow);
    p.fill(polygon(tail), back);
    p.fill(polygon({{x(300), 150}, {x(330), 164}, {x(300), 164}}), fold);
  }
  Box band{60, 28, 700, 150};
  Region body = roundRect(band.left, band.top, band.right, band.bottom, 16);
  solidPiece(p, body, band, colour, 6, {0, 4});
  p.stroke(grow(body, -9), 2, withAlpha(palette::white, 0.35));
  if (!font) return;
  Box ink = textBounds(*font, words, 1);
  TextStyle style = rimmedText(std::min(2.2, 540 / (ink.right - ink.left)), 6);
  centredText(p, *font, words, {kPanelW / 2.0, 88}, style);
}

void paintStars(Painter& p, bool earned) {
  struct Place {
    Vec2 at;
    double r;
    double tilt;
  };
  for (Place s :
       {Place{{236, 292}, 50, -14}, Place{{524, 292}, 50, 14}, Place{{380, 262}, 66, 0}}) {
    Region shape = rotated(star(s.at, s.r, s.r * 0.5, 5, s.r * 0.1), s.at, s.tilt);
    if (earned) {
      p.shadow(shape, 4, {0, 4}, palette::shadow);
      p.fill(shape, linear({0, s.at.y - s.r}, {0, s.at.y + s.r},
                           {{0, palette::goldLight}, {0.5, palette::gold}, {1, hex(0xE09A00)}}));
      Region inner = rotated(star(s.at, s.r * 0.62, s.r * 0.31, 5, s.r * 0.06), s.at, s.tilt);
      p.fill(inner, withAlpha(palette::white, 0.28));
      p.stroke(grow(shape, -1), 2.5, withAlpha(palette::goldDeep, 0.9));
    } else {
      p.fill(shape, hex(0xDDE3E1));
      p.fill(moved(grow(shape, -6), {0, 3}), hex(0xC8D1CE));
      p.stroke(grow(shape, -1), 2.5, hex(0xB3BFBB));
    }
  }
}

void addPanel(SpriteRegistry& sprites, const char* name, bool success, const Font* font,
              const char* words) {
  auto paint = [=](Painter& p, int) {
    Box card{24, 70, kPanelW - 24.0, 604};
    Region body = roundRect(card.left, card.top, card.right, card.bottom, 44);
    whiteFace(p, body, card, 10, {0, 8});
    p.stroke(grow(body, -12), 3, withAlpha(success ? palette::green : palette::red, 0.14));
    paintStars(p, success);
    paintRibbon(p, success ? palette::green : palette::red, font, words);
  };
  sprites.add(makeSprite(name, kPanelW, kPanelH, kPanelW / 2.0, kPanelH / 2.0,
                         centredBox(kPanelW, kPanelH), paint));
}

using Icon = std::function<Region()>;

void addButton(SpriteRegistry& sprites, const char* name, Colour4 face, const Icon& icon) {
  auto paint = [=](Painter& p, int) {
    Vec2 c{75, 73};
    Region disc = circle(c, 69);
    if (face.r == 1 && face.g == 1 && face.b == 1) {
      whiteFace(p, disc, {6, 4, 144, 142}, 4, {0, 3});
    } else {
      solidPiece(p, disc, {6, 4, 144, 142}, face, 4, {0, 3});
    }
    Region mark = icon();
    p.fill(moved(mark, {0, 2.5}), {0, 0, 0, 0.12});
    p.fill(mark, palette::felt);
  };
  Shape shape{{ConvexPart::circle({0, 0}, 72)}};
  sprites.add(makeSprite(name, 150, 150, 75, 75, shape, paint));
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

}  // namespace

void addPanels(SpriteRegistry& sprites, const FontRegistry& fonts) {
  const Font* coin = fonts.find("coin");
  addPanel(sprites, "spr_tebriklerpanel", true, coin, "Well done!");
  addPanel(sprites, "spr_tebrikpaneltr", true, coin, "Tebrikler!");
  addPanel(sprites, "spr_failpanel", false, coin, "Try again");
  addPanel(sprites, "spr_failpaneltr", false, coin, "Tekrar dene");
  addButton(sprites, "spr_tekrar", palette::white, retryArrow);
  addButton(sprites, "spr_anamenu", palette::white, menuGrid);
  addButton(sprites, "spr_ilerle", palette::yellow, playTriangle);
}

}  // namespace flagshot::art

// The end-of-attempt panels: compact cards drawn at the room's centre, so the field around
// them, where the ball stopped, stays in sight. The coin badge and the buttons sit on them.
#include <algorithm>
#include <cmath>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

// The panel is drawn at the room's centre (480, 852); the coin badge then sits at image y 218
// (its "25" from image x 280), the button row (150 px buttons at room x 260..700) at image
// y 403. No panel shows a white field in its middle: a success panel's ribbon comes down to
// just above the badge, with a burst of cheer around it whether it is there or not; a failure
// panel, which never has one, puts its ribbon right above the buttons' tray.
constexpr int kPanelW = 760, kPanelH = 540;
constexpr double kMidX = kPanelW / 2.0;
constexpr double kSuccessRibbonTop = 60, kFailureRibbonTop = 178;  // its words 50 px lower
constexpr double kCardBelowRibbon = 29;                            // the card's top edge
constexpr double kCardBottom = 505;
constexpr Box kTray{68, 318, 692, 490};
constexpr Vec2 kBadge{380, 218};

void paintRibbon(Painter& p, double ribbonTop, Colour4 colour, const Font* font,
                 const char* words) {
  Colour4 back = shade(colour, -0.3), fold = shade(colour, -0.5);
  // Tails tucked behind the band, with a notch at their ends.
  for (double side : {-1.0, 1.0}) {
    auto x = [side](double fromCentre) { return kMidX + side * fromCentre; };
    const double t = ribbonTop - 6;
    std::vector<Vec2> tail = {
        {x(262), t + 30}, {x(356), t + 30}, {x(330), t + 74}, {x(356), t + 118}, {x(262), t + 118}};
    p.shadow(polygon(tail), 4, {0, 3}, palette::shadow);
    p.fill(polygon(tail), back);
    p.fill(polygon({{x(262), t + 104}, {x(292), t + 118}, {x(262), t + 118}}), fold);
  }
  Box band{92, ribbonTop, kPanelW - 92.0, ribbonTop + 104};
  Region body = roundRect(band.left, band.top, band.right, band.bottom, 18);
  solidPiece(p, body, band, colour, 6, {0, 4});
  p.stroke(grow(body, -9), 2, withAlpha(palette::white, 0.35));
  if (!font) return;
  Box ink = textBounds(*font, words, 1);
  TextStyle style = rimmedText(std::min(2.1, 470 / (ink.right - ink.left)), 6);
  centredText(p, *font, words, {kMidX, ribbonTop + 50}, style);
}

// A pale burst of rays around the badge's coin, with a gold star on either side: light enough
// under the badge that its "25" reads as on the plain card.
void paintCheer(Painter& p) {
  auto ray = [](int k) {
    double a = k * 3.14159265358979 / 8, da = 3.14159265358979 / 22;
    auto at = [](double angle, double r) {
      return Vec2{kBadge.x + std::cos(angle) * r, kBadge.y + std::sin(angle) * r * 0.62};
    };
    return polygon({at(a - da, 46), at(a - da * 1.8, 250), at(a + da * 1.8, 250), at(a + da, 46)});
  };
  Region rays = ray(0);
  for (int k = 1; k < 16; ++k) rays = unite(rays, ray(k));
  Region burst = intersect(rays, ellipse(kBadge, 250, 100));
  p.fill(burst, radial(kBadge, 250,
                       {{0, mix(palette::white, palette::gold, 0.16)},
                        {1, withAlpha(mix(palette::white, palette::gold, 0.16), 0)}}));
  for (double side : {-1.0, 1.0}) {
    Vec2 c{kBadge.x + side * 245, kBadge.y + 4};
    Region big = star(c, 34, 15, 5, 3);
    p.shadow(big, 3, {0, 3}, palette::shadow);
    p.fill(big, linear({0, c.y - 34}, {0, c.y + 30},
                       {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldDeep}}));
    p.stroke(grow(big, -0.6), 1.2, withAlpha(hex(0x8A5A0C), 0.8));
    Region small = star({c.x + side * 62, c.y - 30}, 15, 6.5, 5, 1.5);
    p.fill(small, palette::yellow);
  }
}

void addPanel(SpriteRegistry& sprites, const char* name, bool success, const Font* font,
              const char* words) {
  Colour4 accent = success ? palette::green : palette::red;
  const double ribbonTop = success ? kSuccessRibbonTop : kFailureRibbonTop;
  const Box card{30, ribbonTop + kCardBelowRibbon, 730, kCardBottom};
  auto paint = [=](Painter& p, int) {
    Region body = roundRect(card.left, card.top, card.right, card.bottom, 44);
    whiteFace(p, body, card, 10, {0, 8});
    p.stroke(grow(body, -12), 3, withAlpha(accent, 0.14));
    // A shallow tray that the buttons rest in.
    Region tray = roundRect(kTray.left, kTray.top, kTray.right, kTray.bottom, 40);
    p.fill(tray, linear({0, kTray.top}, {0, kTray.bottom},
                        {{0, mix(palette::paper, accent, 0.10)},
                         {1, mix(palette::white, accent, 0.05)}}));
    p.fill(subtract(tray, moved(tray, {0, 4})), withAlpha(palette::ink, 0.10));
    p.stroke(grow(tray, -0.75), 1.5, withAlpha(accent, 0.16));
    if (success) paintCheer(p);
    paintRibbon(p, ribbonTop, accent, font, words);
  };
  Shape touched = boxShape(card.left - kMidX, card.top - kPanelH / 2.0, card.right - kMidX,
                           card.bottom - kPanelH / 2.0);
  sprites.add(makeSprite(name, kPanelW, kPanelH, kMidX, kPanelH / 2.0, touched, paint));
}

}  // namespace

void addPanels(SpriteRegistry& sprites, const FontRegistry& fonts) {
  const Font* coin = fonts.find("coin");
  addPanel(sprites, "spr_tebriklerpanel", true, coin, "Well done!");
  addPanel(sprites, "spr_tebrikpaneltr", true, coin, "Tebrikler!");
  addPanel(sprites, "spr_failpanel", false, coin, "Try again");
  addPanel(sprites, "spr_failpaneltr", false, coin, "Tekrar dene");
}

}  // namespace flagshot::art

// The end-of-attempt panels: compact cards drawn at the room's centre, so the field around
// them, where the ball stopped, stays in sight. The coin badge and the buttons sit on them.
#include <algorithm>

#include "art/groups.h"
#include "art/kit.h"

namespace flagshot::art {

namespace {

// The panel is drawn at the room's centre (480, 852); the coin badge then sits at image y 218,
// the button row (150 px buttons at room x 260..700) at image y 403.
constexpr int kPanelW = 760, kPanelH = 540;
constexpr double kMidX = kPanelW / 2.0;
constexpr Box kCard{30, 35, 730, 505};
constexpr Box kTray{68, 318, 692, 490};

void paintRibbon(Painter& p, Colour4 colour, const Font* font, const char* words) {
  Colour4 back = shade(colour, -0.3), fold = shade(colour, -0.5);
  // Tails tucked behind the band, with a notch at their ends.
  for (double side : {-1.0, 1.0}) {
    auto x = [side](double fromCentre) { return kMidX + side * fromCentre; };
    std::vector<Vec2> tail = {
        {x(262), 36}, {x(356), 36}, {x(330), 80}, {x(356), 124}, {x(262), 124}};
    p.shadow(polygon(tail), 4, {0, 3}, palette::shadow);
    p.fill(polygon(tail), back);
    p.fill(polygon({{x(262), 110}, {x(292), 124}, {x(262), 124}}), fold);
  }
  Box band{92, 6, kPanelW - 92.0, 110};
  Region body = roundRect(band.left, band.top, band.right, band.bottom, 18);
  solidPiece(p, body, band, colour, 6, {0, 4});
  p.stroke(grow(body, -9), 2, withAlpha(palette::white, 0.35));
  if (!font) return;
  Box ink = textBounds(*font, words, 1);
  TextStyle style = rimmedText(std::min(2.1, 470 / (ink.right - ink.left)), 6);
  centredText(p, *font, words, {kMidX, 56}, style);
}

void addPanel(SpriteRegistry& sprites, const char* name, bool success, const Font* font,
              const char* words) {
  Colour4 accent = success ? palette::green : palette::red;
  auto paint = [=](Painter& p, int) {
    Region body = roundRect(kCard.left, kCard.top, kCard.right, kCard.bottom, 44);
    whiteFace(p, body, kCard, 10, {0, 8});
    p.stroke(grow(body, -12), 3, withAlpha(accent, 0.14));
    // A shallow tray that the buttons rest in.
    Region tray = roundRect(kTray.left, kTray.top, kTray.right, kTray.bottom, 40);
    p.fill(tray, linear({0, kTray.top}, {0, kTray.bottom},
                        {{0, mix(palette::paper, accent, 0.10)},
                         {1, mix(palette::white, accent, 0.05)}}));
    p.fill(subtract(tray, moved(tray, {0, 4})), withAlpha(palette::ink, 0.10));
    p.stroke(grow(tray, -0.75), 1.5, withAlpha(accent, 0.16));
    paintRibbon(p, accent, font, words);
  };
  Shape card = boxShape(kCard.left - kMidX, kCard.top - kPanelH / 2.0, kCard.right - kMidX,
                        kCard.bottom - kPanelH / 2.0);
  sprites.add(makeSprite(name, kPanelW, kPanelH, kMidX, kPanelH / 2.0, card, paint));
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

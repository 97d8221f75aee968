// Coins, level badges, the tutorial box and the logo.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

// The second argument of 24 or 28 less half a pixel lifts each coin slightly above its origin,
// leaving a little more room below for the shadow. The last argument, 2, lies outside the -1 to 1
// range in which paintCoin draws a streak, so the two still coins have none.
void addCoins(SpriteRegistry& sprites) {
  sprites.add(makeSprite("spr_coink", 48, 48, 24, 24, Shape{{ConvexPart::circle({0, 0}, 19.5)}},
                         [](Painter& p, int) {
                           // 19 px: the coin count and the prices keep clear of it.
                           paintCoin(p, {24, 23.5}, 19, 2);
                         }));
  // The menu's coin counter: the same coin, a little larger.
  sprites.add(makeSprite("spr_coin", 56, 56, 28, 28, Shape{{ConvexPart::circle({0, 0}, 28)}},
                         [](Painter& p, int) {
                           paintCoin(p, {28, 27.5}, 25.5, 2);
                         }));
  sprites.add(makeSprite(
      "spr_coino", 80, 80, 40, 40, Shape{{ConvexPart::circle({0, 0}, 40)}},
      [](Painter& p, int frame) {
        // Frames 0 to 3 give a shine of -0.9, -0.3, 0.3 and 0.9, all within paintCoin's range, so
        // the streak crosses the coin from left to right.
        paintCoin(p, {40, 39}, 36.5, -0.9 + 0.6 * frame);
      },
      4));
}

// The level tile: white for a level that is open, greyed and dimmed for a locked one.
void paintLevelTile(Painter& p, bool locked) {
  Box box{6, 5, 154, 151};
  Region face = roundRect(box.left, box.top, box.right, box.bottom, 28);
  if (!locked) {
    // whiteTile lays its own shadow and inner line, so the open tile is finished here and must not
    // fall through to the grey layers.
    whiteTile(p, face, box);
    return;
  }
  p.shadow(face, 4, {0, 3}, withAlpha(palette::shadow, 0.3));
  // The stops are 88% opaque, so the shadow just drawn and whatever lies behind the sprite show
  // through faintly.
  p.fill(face,
         linear({0, box.top}, {0, box.bottom},
                {{0, hex(0xA9B8B3, 0.88)}, {0.6, hex(0x9AABA5, 0.88)}, {1, hex(0x879A94, 0.88)}}));
  p.stroke(grow(face, -0.75), 1.5, hex(0x7A8D87, 0.9));
  p.stroke(grow(face, -7), 3, withAlpha(palette::ink, 0.10));
}

void addLevelBadges(SpriteRegistry& sprites, const Font* font) {
  for (int n = 1; n <= 90; ++n) {
    std::string label = std::to_string(n);
    // The closure outlives this turn of the loop, so it holds its own copy of the label. The font
    // is held by pointer and has to live as long as the sprites; without one the badge is a blank
    // tile.
    auto paint = [font, label](Painter& p, int) {
      paintLevelTile(p, false);
      if (!font) return;
      Box ink = textBounds(*font, label, 1);
      TextStyle style;
      // The ink is measured at scale 1, so 104 over its width is the scale that makes it 104 px
      // wide. Ink 52 px wide gets 2.0, while 30 px would give 3.47 and is held at 2.6. The floor
      // of 1 keeps an empty ink box from dividing by zero.
      style.scale = std::min(2.6, 104 / std::max(1.0, ink.right - ink.left));
      style.fill = linear({0, 40}, {0, 120}, {{0, shade(palette::felt, 0.12)}, {1, palette::felt}});
      style.shadow = withAlpha(palette::felt, 0.25);
      // Painter::text draws a shadow just when the offset is not zero, so this line also switches
      // it on.
      style.shadowOffset = {0, 3};
      centredText(p, *font, label, {80, 78}, style);
    };
    sprites.add(makeSprite("spr_level" + label, 160, 160, 80, 80, centredBox(160, 160), paint));
  }
  sprites.add(
      makeSprite("spr_levellocked", 160, 160, 80, 80, centredBox(160, 160), [](Painter& p, int) {
        paintLevelTile(p, true);
        // A padlock where the number would be.
        Region shackle =
            intersect(outline(roundRect(60, 36, 100, 92, 20), 11), roundRect(40, 20, 120, 78, 0));
        // The body starts at y 70, above the shackle's cut at 78, so the two overlap and unite
        // without a gap.
        Region body = roundRect(48, 70, 112, 122, 11);
        Region keyhole = unite(circle({80, 90}, 7),
                               roundPolygon({{76, 92}, {84, 92}, {86, 108}, {74, 108}}, 1.5));
        // The keyhole is cut out of the region instead of being painted over it, so the tile shows
        // through.
        Region lock = subtract(unite(shackle, body), keyhole);
        p.fill(moved(lock, {0, 3}), withAlpha(palette::ink, 0.18));
        p.fill(lock, linear({0, 36}, {0, 122}, {{0, hex(0xF4F7F6)}, {1, hex(0xD5DEDB)}}));
        p.stroke(grow(lock, -0.6), 1.2, hex(0x6E817B, 0.8));
      }));
}

// A hand with the index finger up, about 80 px tall, its fingertip at (0, 0).
Region pointingHand() {
  // The capsule's round end has radius 8 around (0, 8), which puts the fingertip at y 0. The other
  // parts overlap one another and are united, so a shadow or gradient treats the hand as one
  // outline without seams.
  Region finger = capsule({0, 8}, {0, 44}, 16);
  Region fist = roundRect(-8, 34, 36, 78, 13);
  Region knuckles = unite(unite(capsule({10, 40}, {10, 50}, 15), capsule({22, 44}, {22, 54}, 14)),
                          capsule({32, 50}, {32, 60}, 12));
  Region thumb = capsule({-16, 52}, {4, 60}, 14);
  return unite(unite(finger, fist), unite(knuckles, thumb));
}

void addTutorialBox(SpriteRegistry& sprites) {
  auto paint = [](Painter& p, int) {
    Region card = roundRect(3, 3, 897, 237, 30);
    p.fill(card, linear({0, 3}, {0, 237}, {{0, hex(0x103C33, 0.84)}, {1, hex(0x06201A, 0.88)}}));
    p.stroke(grow(card, -2), 2.5, withAlpha(palette::white, 0.3));
    // The hand is moved first because the pivot is given in the card's coordinates, 50 px below
    // the moved fingertip. Turning 16 degrees counterclockwise then takes the tip from (834, 130)
    // to about (820, 132).
    auto place = [](const Region& r) { return rotated(moved(r, {834, 130}), {834, 180}, 16); };
    Region hand = place(pointingHand());
    p.shadow(hand, 3, {2, 3}, {0, 0, 0, 0.5});
    p.fill(hand, linear({0, 130}, {0, 215}, {{0, palette::white}, {1, hex(0xE3E9E6)}}));
    // Folds between the curled fingers.
    Region folds = unite(capsule({12, 53}, {30, 53}, 2.4), capsule({12, 65}, {30, 65}, 2.4));
    // The folds are defined in the hand's own coordinates, so they need the same placing to stay
    // on the fingers.
    p.fill(place(folds), withAlpha(palette::ink, 0.28));
  };
  sprites.add(makeSprite("spr_bilgikutusu", 900, 240, 450, 120, centredBox(900, 240), paint));
}

void addLogo(SpriteRegistry& sprites, const Font* font) {
  sprites.add(
      makeSprite("spr_logo", 820, 260, 410, 130, centredBox(820, 260), [font](Painter& p, int) {
        // A ball rolls along a dotted line to the flag's hole under the word.
        Vec2 ball{58, 214}, cup{752, 222};
        // Dashes start at x 98 and the last at 696. The 40 px margins keep them clear of the
        // ball's rim, 25 px from its centre, and of the cup's, 34 px from its own.
        for (double x = ball.x + 40; x < cup.x - 40; x += 26) {
          p.fill(capsule({x, 219}, {x + 10, 219}, 6), withAlpha(palette::white, 0.8));
        }
        p.fill(ellipse(cup, 34, 11), palette::ink);
        p.fill(ellipse(cup, 28, 7.5), hex(0x7CC7AE));
        // Lowering the hole by 1 px leaves 3 px of the lighter lip visible at the top and 1 px at
        // the bottom.
        p.fill(ellipse({cup.x, cup.y + 1}, 24, 5.5), palette::hole);
        Region pole = roundRect(cup.x - 3.5, 34, cup.x + 3.5, cup.y, 3.5);
        Region cloth = polygon({{cup.x + 2, 38}, {cup.x + 60, 62}, {cup.x + 2, 86}});
        p.shadow(unite(pole, cloth), 5, {0, 6}, {0, 0, 0, 0.35});
        // The dark rim is the flag's outline grown by 5 px and filled; pole and cloth then cover
        // its middle, so they must come after it.
        p.fill(grow(unite(pole, cloth), 5), palette::ink);
        p.fill(pole, palette::white);
        p.fill(cloth, linear({cup.x, 38}, {cup.x + 60, 86},
                             {{0, shade(palette::red, 0.12)}, {1, shade(palette::red, -0.15)}}));
        p.shadow(circle(ball, 24), 5, {0, 6}, {0, 0, 0, 0.35});
        p.fill(circle(ball, 25), palette::ink);
        p.fill(circle(ball, 20),
               radial({ball.x - 6, ball.y - 7}, 28,
                      {{0, palette::white}, {0.6, palette::paper}, {1, hex(0xC9D3CF)}}));
        p.fill(circle({ball.x + 6, ball.y - 4}, 3.5), palette::red);
        if (!font) return;
        TextStyle style = rimmedText(1, 10);
        Box ink = textBounds(*font, "Flagshot", 1);
        // The limit of 640 px applies to the ink alone, since the outline is given in pixels and
        // is not scaled. Centred on x 382, the ink stays between 62 and 702, left of the flagpole.
        style.scale = std::min(3.0, 640 / (ink.right - ink.left));
        style.fill = linear({0, 30}, {0, 180},
                            {{0, hex(0xFFF4C8)}, {0.45, palette::sun}, {1, palette::yellow}});
        style.shadowOffset = {0, 9};
        style.shadowBlur = 6;
        style.shadow = {0, 0, 0, 0.4};
        centredText(p, *font, "Flagshot", {382, 112}, style);
      }));
}

}  // namespace

void paintCoin(Painter& p, Vec2 c, double r, double shine) {
  Region coin = circle(c, r);
  p.shadow(coin, r * 0.12, {0, r * 0.06}, palette::shadow);
  p.fill(coin, linear({0, c.y - r}, {0, c.y + r},
                      {{0, palette::goldLight}, {0.5, palette::gold}, {1, palette::goldDeep}}));
  Region face = circle(c, r * 0.8);
  p.fill(face, radial({c.x - r * 0.3, c.y - r * 0.35}, r * 1.3,
                      {{0, palette::goldLight}, {0.55, palette::gold}, {1, hex(0xD99A0B)}}));
  p.stroke(face, std::max(1.0, r * 0.05), withAlpha(palette::goldDeep, 0.85));
  Region mark = star({c.x, c.y + r * 0.03}, r * 0.5, r * 0.22, 5, r * 0.05);
  p.fill(moved(mark, {0, r * 0.05}), withAlpha(palette::goldDeep, 0.85));
  p.fill(mark, hex(0xFFF1B8));
  if (shine >= -1 && shine <= 1) {
    // A shine of 0 puts the streak through the centre and 1 puts it 1.2 radii to the right; with
    // radius 36.5, a shine of 0.3 shifts it by about 13 px.
    Vec2 mid{c.x + shine * r * 1.2, c.y};
    Vec2 dir{0.5, -1};
    Region band = capsule(mid - dir * (2 * r), mid + dir * (2 * r), r * 0.32);
    // The streak is longer than the coin, so it is cut to the coin less 1 px to keep it from
    // spilling over the edge.
    p.fill(intersect(grow(coin, -1), band), withAlpha(palette::white, 0.55));
    Region thin = moved(capsule(mid - dir * (2 * r), mid + dir * (2 * r), r * 0.1), {r * 0.3, 0});
    p.fill(intersect(grow(coin, -1), thin), withAlpha(palette::white, 0.4));
  }
  p.stroke(grow(coin, -0.6), 1.2, withAlpha(hex(0x8A5A0C), 0.9));
}

void addHud(SpriteRegistry& sprites, const FontRegistry& fonts) {
  addCoins(sprites);
  // Either font may be null; the closures test for that when they paint.
  addLevelBadges(sprites, fonts.find("coin"));
  addTutorialBox(sprites);
  addLogo(sprites, fonts.find("comic"));
}

}  // namespace flagshot::art

// The shops: a card for every cue and ball, and the frame that marks the one in use.
#include <cmath>
#include <string>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

// A card is 190 px wide and stands around its item's marker place (its origin), reaching down
// past the price label that the marker draws under it: the ball shop's label stands 108 px
// below the marker, the cue shop's 384. The in-use frame is one nine-sliced sprite: as drawn
// it fits a ball card; the cue shop's marker stretches it to a cue card (its yscale in the
// room file), its corners and badge kept.
constexpr double kCardHalfWidth = 95, kCardRound = 28;
constexpr double kFrameMargin = 12;  // from a card's edge to the frame sprite's edge
constexpr double kBallCardTop = 50, kBallCardBottom = 160;  // above and below the origin
// The frame sprite: a ball card and its margin, with the origin where the card's is.
constexpr double kFrameTop = kBallCardTop + kFrameMargin;
constexpr double kFrameHeight = kFrameTop + kBallCardBottom + kFrameMargin;
// The cue card is the frame stretched by the cue marker's yscale, less the unstretched margin.
constexpr double kCueFrameScale = (420 + kFrameMargin) / (kFrameHeight - kFrameTop);
constexpr double kCueCardTop = kFrameTop * kCueFrameScale - kFrameMargin;
constexpr double kCueCardBottom = 420;

using Show = std::function<void(Painter&, Vec2 origin)>;

void addCard(SpriteRegistry& sprites, const std::string& name, double top, double bottom,
             Show show) {
  // Whole pixels around the face, a few for its shadow.
  const int width = 200, height = static_cast<int>(std::ceil(top + bottom)) + 10;
  const Vec2 origin{100, std::ceil(top) + 4};
  auto paint = [show = std::move(show), origin, top, bottom](Painter& p, int) {
    Box face{origin.x - kCardHalfWidth, origin.y - top, origin.x + kCardHalfWidth,
             origin.y + bottom};
    whiteTile(p, roundRect(face.left, face.top, face.right, face.bottom, kCardRound), face);
    show(p, origin);
  };
  Shape card = boxShape(-kCardHalfWidth, -top, kCardHalfWidth, bottom);
  sprites.add(makeSprite(name, width, height, origin.x, origin.y, card, paint));
}

void addCueCard(SpriteRegistry& sprites, int look) {
  addCard(sprites, "spr_istakalik" + std::to_string(look), kCueCardTop, kCueCardBottom,
          [look](Painter& p, Vec2 origin) {
            // Upright, the tip at the top, in the card above its price.
            constexpr double scale = 0.8, turn = 90;
            Transform t{{270, 12}, {origin.x, origin.y + 100}, scale, turn};
            p.shadow(transformed(capsule({4, 12}, {536, 12}, 16), t), 3, {1, 4}, palette::shadow);
            paintCue(p, look, t);
          });
}

void addBallCard(SpriteRegistry& sprites, int look) {
  addCard(sprites, "spr_topluk" + std::to_string(look), kBallCardTop, kBallCardBottom,
          [look](Painter& p, Vec2 origin) {
            constexpr double radius = 44;
            Vec2 at{origin.x, origin.y + 17};  // between the card's top and the price
            p.shadow(circle(at, radius), 6, {0, 6}, palette::shadow);
            paintBall(p, look, {{32, 32}, at, radius / 30.5});
          });
}

// A green frame around a card with a check badge on its top right corner, nine-sliced so
// that a marker's yscale stretches it to a taller card.
void addInUseMarker(SpriteRegistry& sprites) {
  const int width = 224, height = static_cast<int>(kFrameHeight);
  const Vec2 origin{112, kFrameTop};
  auto paint = [origin](Painter& p, int) {
    Region card = roundRect(origin.x - kCardHalfWidth, origin.y - kBallCardTop,
                            origin.x + kCardHalfWidth, origin.y + kBallCardBottom, kCardRound);
    Region frame = outline(grow(card, 4), 7);
    Mask shadow = p.mask(moved(frame, {0, 2}));
    shadow.blur(3);
    clearInside(shadow, card);
    p.fill(shadow, withAlpha(palette::shadow, 0.3));
    p.fill(frame, shade(palette::green, 0.05));
    p.stroke(grow(card, 1), 1, withAlpha(palette::white, 0.6));
    Vec2 at{origin.x + 85, origin.y - kBallCardTop + 11};
    Region badge = circle(at, 21);
    solidPiece(p, badge, {at.x - 21, at.y - 21, at.x + 21, at.y + 21}, palette::green, 3, {0, 2});
    p.stroke(badge, 3, palette::white);
    Region tick = unite(capsule({at.x - 9.5, at.y + 0.5}, {at.x - 3, at.y + 7}, 6.5),
                        capsule({at.x - 3, at.y + 7}, {at.x + 10, at.y - 7.5}, 6.5));
    p.fill(moved(tick, {0, 1.5}), {0, 0, 0, 0.18});
    p.fill(tick, palette::white);
  };
  // The corners (round and badge) keep their size; the straight sides between them stretch.
  sprites.add(makeSprite("spr_usetik", width, height, origin.x, origin.y,
                         boxShape(-origin.x, -origin.y, width - origin.x, height - origin.y), paint,
                         1, NineSlice{56, 64, 56, 64}));
}

}  // namespace

void addShop(SpriteRegistry& sprites) {
  for (int look = 1; look <= kCueLooks; ++look) addCueCard(sprites, look);
  for (int look = 1; look < kBallLooks; ++look) addBallCard(sprites, look);  // not the black one
  addInUseMarker(sprites);
}

}  // namespace flagshot::art

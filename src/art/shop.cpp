// The shops: a card for every cue and ball, and the frame that marks the one in use.
#include <string>

#include "art/groups.h"
#include "art/kit.h"
#include "art/pieces.h"

namespace flagshot::art {

namespace {

constexpr Box kSlotCard{5, 4, 195, 194};
constexpr double kCardRound = 28;
constexpr Vec2 kCardMid{100, 99};

using Show = std::function<void(Painter&)>;

void addCard(SpriteRegistry& sprites, const std::string& name, Show show) {
  auto paint = [show = std::move(show)](Painter& p, int) {
    Region face =
        roundRect(kSlotCard.left, kSlotCard.top, kSlotCard.right, kSlotCard.bottom, kCardRound);
    whiteTile(p, face, kSlotCard);
    show(p);
  };
  sprites.add(makeSprite(name, 200, 200, 100, 100, centredBox(200, 200), paint));
}

void addCueCard(SpriteRegistry& sprites, int look) {
  addCard(sprites, "spr_istakalik" + std::to_string(look), [look](Painter& p) {
    // Corner to corner, the butt at the lower left.
    constexpr double scale = 0.41, turn = 45;
    Transform t{{270, 12}, kCardMid, scale, turn};
    p.shadow(transformed(capsule({4, 12}, {536, 12}, 16), t), 3, {1, 4}, palette::shadow);
    paintCue(p, look, t);
  });
}

void addBallCard(SpriteRegistry& sprites, int look) {
  addCard(sprites, "spr_topluk" + std::to_string(look), [look](Painter& p) {
    constexpr double radius = 55;
    p.shadow(circle(kCardMid, radius), 6, {0, 6}, palette::shadow);
    paintBall(p, look, {{32, 32}, kCardMid, radius / 30.5});
  });
}

// A green selection frame around a 200 x 200 card with a check badge on its top right corner.
void addInUseMarker(SpriteRegistry& sprites) {
  auto paint = [](Painter& p, int) {
    constexpr double d = 12;  // where the card's image sits in this one
    Region card = roundRect(kSlotCard.left + d, kSlotCard.top + d, kSlotCard.right + d,
                            kSlotCard.bottom + d, kCardRound);
    Region frame = outline(grow(card, 4), 7);
    Mask shadow = p.mask(moved(frame, {0, 2}));
    shadow.blur(3);
    clearInside(shadow, card);
    p.fill(shadow, withAlpha(palette::shadow, 0.3));
    p.fill(frame, linear({0, 8}, {0, 216},
                         {{0, shade(palette::green, 0.18)}, {1, shade(palette::green, -0.12)}}));
    p.stroke(grow(card, 1), 1, withAlpha(palette::white, 0.6));
    Vec2 at{197, 27};
    Region badge = circle(at, 21);
    solidPiece(p, badge, {at.x - 21, at.y - 21, at.x + 21, at.y + 21}, palette::green, 3, {0, 2});
    p.stroke(badge, 3, palette::white);
    Region tick = unite(capsule({at.x - 9.5, at.y + 0.5}, {at.x - 3, at.y + 7}, 6.5),
                        capsule({at.x - 3, at.y + 7}, {at.x + 10, at.y - 7.5}, 6.5));
    p.fill(moved(tick, {0, 1.5}), {0, 0, 0, 0.18});
    p.fill(tick, palette::white);
  };
  sprites.add(makeSprite("spr_usetik", 224, 224, 112, 112, centredBox(224, 224), paint));
}

}  // namespace

void addShop(SpriteRegistry& sprites) {
  for (int look = 1; look <= kCueLooks; ++look) addCueCard(sprites, look);
  for (int look = 1; look < kBallLooks; ++look) addBallCard(sprites, look);  // not the black one
  addInUseMarker(sprites);
}

}  // namespace flagshot::art

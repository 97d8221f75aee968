// Where the shops' pictures stand around the places the markers draw at: every price on its
// own card, the in-use frame around the card it marks, the titles level, and the coin count
// clear of its icon for any count.
#include <gtest/gtest.h>

#include <cmath>

#include "shop/shop.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

class ShopLayout : public ScreenTest {
 protected:
  // Returns the first match in drawing order, or null when none stands there. The position may be
  // off by less than 1e-6, so places reached by arithmetic still match.
  const DrawSpriteCmd* spriteAt(const std::string& name, double x, double y) {
    for (const DrawCommand& c : drawn())
      if (auto* s = std::get_if<DrawSpriteCmd>(&c);
          s && s->sprite->name() == name && std::abs(s->x - x) < 1e-6 && std::abs(s->y - y) < 1e-6)
        return s;
    return nullptr;
  }
  // Unlike spriteAt, this compares the position exactly, and the whole text must match.
  const DrawTextCmd* textAt(const std::string& text, double x, double y) {
    for (const DrawCommand& c : drawn())
      if (auto* t = std::get_if<DrawTextCmd>(&c); t && t->text == text && t->x == x && t->y == y)
        return t;
    return nullptr;
  }
};

struct ShopScreen {
  const char* room;
  const Shop& shop;
};

TEST_F(ShopLayout, EveryPriceStandsOnItsCardAndTheFrameHoldsTheCardInUse) {
  for (ShopScreen screen :
       {ShopScreen{"ballbuy", ballShop()}, ShopScreen{"istekabuy", cueShop()}}) {
    SCOPED_TRACE(screen.room);
    // Each item takes a turn as the one in use, with the room entered afresh, so the frame is
    // checked around every card and not just the default one.
    for (const ShopItem& chosen : screen.shop.items) {
      enter(screen.room);
      g.coins = 500;
      // The shop names its choice as a pointer to member, so the same line sets the ball in one
      // shop and the cue in the other.
      g.*screen.shop.choice = chosen.number;
      frames(2);
      for (const ShopItem& item : screen.shop.items) {
        SCOPED_TRACE(item.number);
        std::string number = std::to_string(item.number);
        const DrawSpriteCmd* card =
            spriteAt(screen.shop.cardPrefix + number, item.marker.x, item.marker.y);
        ASSERT_NE(card, nullptr) << "the slot stands at its item's place";
        Box face = inkOf(*card);
        if (item.number == chosen.number) {
          const DrawSpriteCmd* frame = spriteAt("spr_usetik", item.marker.x, item.marker.y);
          ASSERT_NE(frame, nullptr);
          Box around = inkOf(*frame);
          EXPECT_TRUE(contains(around, face)) << "the frame closes round its card";
          // These are the gaps on the four sides. The upper limit matters because a frame far too
          // large would still contain the card.
          for (double margin : {face.left - around.left, around.right - face.right,
                                face.top - around.top, around.bottom - face.bottom})
            EXPECT_LE(margin, 16) << "and hugs it";
        }
        // An item without an owned field has no price to look for. The item in use is not skipped:
        // being chosen does not make it owned, so its label must still show.
        if (!item.owned) continue;
        const DrawTextCmd* price = textAt("250", item.price.x, item.price.y);
        const DrawSpriteCmd* coin = spriteAt("spr_coink", item.price.x + 56, item.price.y);
        ASSERT_NE(price, nullptr);
        ASSERT_NE(coin, nullptr);
        Box label = inkOf(*price), icon = inkOf(*coin);
        EXPECT_TRUE(contains(face, label)) << "the price on its card";
        EXPECT_TRUE(contains(face, icon)) << "its coin on its card";
        // Both can lie on the card and still overlap, so this asks for a gap of at least 2 between
        // their inks.
        EXPECT_LE(label.right + 2, icon.left) << "the price clear of its coin";
      }
    }
  }
}

TEST_F(ShopLayout, BothShopsTitlesStandAtOneHeight) {
  enter("ballbuy");
  double balls = the("obj_yazi_toplar").y;
  enter("istekabuy");
  EXPECT_EQ(the("obj_yazi_istakalar").y, balls);
}

// The count stays centred on (140, 43); it only grows smaller, never into its icon or off the
// screen, on the level screens and both shops alike.
TEST_F(ShopLayout, TheCoinCountNeverRunsIntoItsIcon) {
  for (const char* room : {"level1", "ballbuy", "istekabuy"}) {
    for (double coins : {0.0, 150.0, 2400.0, 99999.0, 9999999.0, 1e12}) {
      SCOPED_TRACE(std::string(room) + " " + std::to_string(coins));
      enter(room);
      g.coins = coins;
      frames(2);
      const DrawTextCmd* count = nullptr;
      // The count is found by its place, not its words, so the test need not know how 1e12 is
      // written. textAt then fetches the command itself.
      for (const DrawTextCmd& t : textsDrawn())
        if (t.x == 140 && t.y == 43) count = textAt(t.text, 140, 43);
      ASSERT_NE(count, nullptr);
      EXPECT_EQ(count->settings.halign, HAlign::center);
      EXPECT_EQ(count->settings.valign, VAlign::middle);
      const DrawSpriteCmd* coin = spriteAt("spr_coink", 75, 38);
      ASSERT_NE(coin, nullptr);
      Box text = inkOf(*count), icon = inkOf(*coin);
      // Centred text grows both ways, so its left edge meets the icon first: were the icon to end
      // at 100, the text could reach only 38 left of 140.
      EXPECT_GE(text.left, icon.right + 2) << count->text << " runs into its coin";
      EXPECT_LE(text.right, 846) << "nor reaches the level badge";
      EXPECT_NEAR((text.left + text.right) / 2, 140, 3) << "centred where it stands";
      // Of the counts tried, only 0 and 150 must keep full size; the larger ones may shrink.
      if (coins < 1000) {
        EXPECT_EQ(count->scale, 1) << "a short count at its full size";
      }
    }
  }
}

}  // namespace
}  // namespace flagshot

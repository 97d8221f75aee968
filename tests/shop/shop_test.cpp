// The shop: buying on a held touch after a yes, the message when the coins do not suffice,
// choosing what is owned, the markers with their prices and the coin counts.
#include <gtest/gtest.h>

#include "shop/shop.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

class ShopTest : public ScreenTest {
 protected:
  std::vector<HeadlessDialogs::Shown> dialogs() { return session.platform().dialogs.takeShown(); }
  void answer(bool yes) { session.platform().dialogs.queueAnswer(yes); }
  // The texts drawn in the last frame.
  std::vector<const DrawTextCmd*> texts() {
    std::vector<const DrawTextCmd*> out;
    for (const DrawCommand& c : session.platform().canvas.commands())
      if (auto* t = std::get_if<DrawTextCmd>(&c)) out.push_back(t);
    return out;
  }
  bool priceAt(double x, double y) {
    for (const DrawTextCmd* t : texts())
      if (t->text == "250" && t->x == x && t->y == y) return true;
    return false;
  }
};

// The marker marks an item by standing on its slot: each shop's file puts every slot where
// the marker goes for its item.
TEST_F(ShopTest, EverySlotStandsWhereTheMarkerMarksIt) {
  for (const auto& [room, shop] : {std::pair{"ballbuy", &ballShop()}, {"istekabuy", &cueShop()}}) {
    enter(room);
    for (const ShopItem& item : shop->items) {
      std::string slot = shop->slotPrefix + std::to_string(item.number);
      ASSERT_EQ(all(slot).size(), 1u) << slot << " in " << room;
      EXPECT_EQ(the(slot).x, item.marker.x) << slot;
      EXPECT_EQ(the(slot).y, item.marker.y) << slot;
    }
  }
}

TEST_F(ShopTest, BuyingBallTwoWithExactly250CoinsAndYes) {
  enter("ballbuy");
  g.coins = 250;
  frames();
  EXPECT_TRUE(priceAt(464, 620));
  answer(true);
  tap(the("obj_topluk2"));
  auto shown = dialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, "question");
  EXPECT_EQ(shown[0].text, "Do you want to buy?");
  EXPECT_EQ(g.coins, 0);
  EXPECT_EQ(g.ownsBall2, 1);
  EXPECT_EQ(g.ballInUse, 2) << "in use in the frame of the purchase";
  frames();
  EXPECT_FALSE(priceAt(464, 620)) << "its price label is gone";
  const Instance& marker = the("obj_topusetik");
  EXPECT_EQ(marker.x, 480);
  EXPECT_EQ(marker.y, 512);
  frames(5);
  EXPECT_TRUE(dialogs().empty()) << "the finger went to the dialog: one touch asks once";
}

TEST_F(ShopTest, ANoChangesNothingAndShowsNoMessage) {
  enter("istekabuy");
  g.coins = 250;
  answer(false);
  tap(the("obj_istakalik3"));
  auto shown = dialogs();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].answer, "no");
  EXPECT_EQ(g.coins, 250);
  EXPECT_EQ(g.ownsCue3, 0);
  EXPECT_EQ(g.cueInUse, 1);
}

TEST_F(ShopTest, ShortOfCoinsTheMessageShowsInTheChosenLanguage) {
  for (auto [language, text] :
       {std::pair{1.0, "Yeterli paran yok"}, std::pair{2.0, "You do not have enough money"}}) {
    enter("istekabuy");
    g.coins = 249;
    g.language = language;
    tap(the("obj_istakalik3"));
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, "message");
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(g.coins, 249);
    EXPECT_EQ(g.cueInUse, 1);
    frames(2);
  }
}

// The platform's box carries the game's words on its buttons too: a Turkish question with
// "No" and "Yes" under it reads as half translated.
TEST_F(ShopTest, BothDialogsAskAndAnswerInTheChosenLanguage) {
  struct Case {
    double language;
    double coins;
    const char* type;
    const char* text;
    std::vector<std::string> buttons;
  };
  const std::vector<Case> cases = {
      {1, 250, "question", "Satın almak istiyor musun?", {"Hayır", "Evet"}},
      {2, 250, "question", "Do you want to buy?", {"No", "Yes"}},
      {1, 0, "message", "Yeterli paran yok", {"Tamam"}},
      {2, 0, "message", "You do not have enough money", {"OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    enter("ballbuy");
    g.language = c.language;
    g.coins = c.coins;
    answer(false);
    tap(the("obj_topluk5"));
    auto shown = dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type, c.type);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].buttons, c.buttons);
    frames(2);
  }
}

TEST_F(ShopTest, OwnedItemsAndTheFreeOnesAreChosenWithoutADialog) {
  enter("ballbuy");
  g.coins = 0;
  g.ownsBall4 = 1;
  tap(the("obj_topluk4"));
  EXPECT_EQ(g.ballInUse, 4);
  frames(2);
  tap(the("obj_topluk1"));
  EXPECT_EQ(g.ballInUse, 1);
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(ShopTest, AHeldFingerThatSlidesOntoASlotActsAndOtherFingersDoNothing) {
  enter("ballbuy");
  g.ownsBall3 = 1;
  tap(the("obj_topluk3"), 1);
  EXPECT_EQ(g.ballInUse, 1) << "only touch point 0";
  const Instance& slot = the("obj_topluk3");
  touch.queueDown(0, static_cast<int>(slot.x) + 200, static_cast<int>(slot.y));  // off every slot
  frames();
  touch.queueMove(0, static_cast<int>(slot.x), static_cast<int>(slot.y));
  frames();
  EXPECT_EQ(g.ballInUse, 3);
}

// After a reset the item in use may be one no longer owned: the marker stays on it, its label
// shows again, and the levels still show it.
TEST_F(ShopTest, AfterAResetTheItemInUseKeepsItsMarkerAndShowsItsPriceAgain) {
  enter("ballbuy");
  g.ownsBall4 = 0;
  g.ballInUse = 4;
  frames(2);
  const Instance& marker = the("obj_topusetik");
  EXPECT_EQ(marker.x, 256);
  EXPECT_EQ(marker.y, 832);
  EXPECT_TRUE(priceAt(240, 940));
}

TEST_F(ShopTest, WithEverythingOwnedOnlyTheMarkerAndTheCoinCountRemain) {
  enter("istekabuy");
  g.ownsCue2 = g.ownsCue3 = 1;
  g.coins = 1234;
  frames(2);
  std::vector<std::string> words;
  for (const DrawTextCmd* t : texts()) words.push_back(t->text);
  EXPECT_EQ(words, (std::vector<std::string>{"Cues", "1234"})) << "the title, then the count";
  const DrawTextCmd& count = *texts().back();
  EXPECT_EQ(count.x, 140);
  EXPECT_EQ(count.y, 43);
  EXPECT_EQ(count.settings.halign, HAlign::center);
  EXPECT_EQ(count.settings.valign, VAlign::middle);
}

// The cue shop's marker sets no vertical alignment before its labels: they take the one in
// force, which the coin count leaves centred from the second frame on.
TEST_F(ShopTest, TheCueShopsLabelsInheritTheVerticalAlignment) {
  enter("istekabuy");
  w.destroy(the("obj_yazi_istakalar"));  // the title drawn before them centres it too
  session.platform().canvas.setVAlign(VAlign::top);
  frames();
  EXPECT_EQ(texts().front()->text, "250");
  EXPECT_EQ(texts().front()->settings.valign, VAlign::top);
  frames();
  EXPECT_EQ(texts().front()->settings.valign, VAlign::middle);
}

TEST_F(ShopTest, TheShopsLinkToEachOtherAndBack) {
  enter("ballbuy");
  tap(the("obj_istakabuy"), 2);
  frames(9);
  EXPECT_EQ(room(), "istekabuy");
  tap(the("obj_ballbuy"));
  frames(9);
  EXPECT_EQ(room(), "ballbuy");
  down(the("obj_back"));
  frames();
  EXPECT_EQ(room(), "room1");
}

TEST_F(ShopTest, TheMenusCoinCounterDrawsItsCoinAndTheCount50PxRight) {
  enter("room1");
  g.coins = 375;
  frames();
  const Instance& counter = the("obj_coin");
  bool found = false;
  for (const DrawTextCmd* t : texts()) {
    if (t->text != "375") continue;
    found = true;
    EXPECT_EQ(t->x, counter.x + 50);
    EXPECT_EQ(t->y, counter.y);
    EXPECT_EQ(t->settings.halign, HAlign::left);
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace flagshot

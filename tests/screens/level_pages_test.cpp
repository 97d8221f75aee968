// The nine level pages: what each holds, locks and looks, the arrows through the room order,
// and the play button that opens the frontier page.
#include <gtest/gtest.h>

#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

using LevelPages = ScreenTest;

// bolum10 holds levels 1-9, bolum20 10-20, each later bolumK0 K-9 to K, so the page the
// frontier rule opens shows the newest level; every page leads home.
TEST_F(LevelPages, EachPageHoldsItsLevelsTheArrowsItNeedsAndAWayHome) {
  for (int k = 10; k <= 90; k += 10) {
    std::string page = "bolum" + std::to_string(k);
    enter(page);
    // The plain rule k - 9 would give bolum20 a first level of 11 and leave level 10 on no page,
    // since bolum10 stops at 9; bolum30 follows it with 21 to 30.
    int first = k == 10 ? 1 : k == 20 ? 10 : k - 9;
    int last = k == 10 ? 9 : k;
    // All 90 levels are looked up on each page, so a button on the wrong page fails as surely as a
    // missing one.
    for (int n = 1; n <= 90; ++n) {
      bool here = n >= first && n <= last;
      EXPECT_EQ(all("obj_level" + std::to_string(n)).size(), here ? 1u : 0u) << page << " " << n;
    }
    EXPECT_EQ(all("obj_home").size(), 1u) << page;
    EXPECT_EQ(all("obj_bolumgeri").size(), k == 10 ? 0u : 1u) << page;
    EXPECT_EQ(all("obj_bolumilerle").size(), k == 90 ? 0u : 1u) << page;
    EXPECT_EQ(all("obj_comingsoon").size(), k == 90 ? 1u : 0u) << page;
  }
}

TEST_F(LevelPages, UnlockedLevelsShowTheirNumberAndLockedOnesTheirLock) {
  g.level = 12;
  enter("bolum20");
  for (int n = 10; n <= 20; ++n) {
    const Instance& b = the("obj_level" + std::to_string(n));
    std::string look = n <= 12 ? "spr_level" + std::to_string(n) : "spr_levellocked";
    EXPECT_EQ(b.sprite->name(), look) << n;
  }
  g.level = 1;
  enter("bolum10");
  EXPECT_EQ(the("obj_level1").sprite->name(), "spr_level1");
  EXPECT_EQ(the("obj_level2").sprite->name(), "spr_levellocked");
}

TEST_F(LevelPages, ALockedLevelIgnoresThePressAndAnUnlockedOneStartsIn25Frames) {
  enter("bolum10");
  Instance& locked = the("obj_level2");
  tap(locked);
  EXPECT_EQ(locked.xscale, 1) << "no animation";
  EXPECT_TRUE(sounds().empty()) << "no click";
  // Longer than an unlocked level needs to start, so a late start would show too.
  frames(30);
  EXPECT_EQ(room(), "bolum10");
  tap(the("obj_level1"));
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
  // After the tap and 23 more frames the page is still open, and the next frame opens the level:
  // the two checks pin the change to one frame.
  frames(23);
  EXPECT_EQ(room(), "bolum10");
  frames();
  EXPECT_EQ(room(), "level1");
}

TEST_F(LevelPages, ThePlayButtonOpensTheFrontierPageAndNoneBeyondIt) {
  struct Case {
    double level;
    const char* page;
  } cases[] = {{1, "bolum10"}, {10, "bolum20"}, {45, "bolum50"}, {91, "bolum90"}, {92, "room1"}};
  for (const Case& c : cases) {
    enter("room1");
    // Set after the menu is entered, so the button must read the level when pressed. Level 10
    // opens bolum20, the page that holds it; 91, past the last level, still opens bolum90, and 92
    // leaves the menu open.
    g.level = c.level;
    tap(the("obj_play"));
    frames(24);
    EXPECT_EQ(room(), c.page) << c.level;
  }
}

TEST_F(LevelPages, TheCaptionReadsComingSoonInTheChosenLanguage) {
  for (auto [language, text] : {std::pair{1.0, "YAKINDA"}, std::pair{2.0, "Coming Soon"}}) {
    enter("bolum90");
    g.language = language;
    frames();
    bool found = false;
    for (const DrawCommand& c : session.platform().canvas.commands()) {
      auto* t = std::get_if<DrawTextCmd>(&c);
      if (!t || t->text != text) continue;
      found = true;
      EXPECT_EQ(t->x, 480);
      EXPECT_EQ(t->y, 800);
      EXPECT_EQ(t->settings.halign, HAlign::center);
      EXPECT_EQ(t->settings.font, w.font("comic"));
    }
    // Without this the test would pass when no caption is drawn, as the loop checks only texts
    // that match.
    EXPECT_TRUE(found) << text;
  }
}

}  // namespace
}  // namespace flagshot

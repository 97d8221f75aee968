// How the level pages look where a player reads them: the caption of levels to come stands
// clear of every tile, and the level to play next is marked, on its own page only.
#include <gtest/gtest.h>

#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

using PageLayout = ScreenTest;

TEST_F(PageLayout, TheComingSoonCaptionStandsClearOfEveryLevelTile) {
  for (double language : {1.0, 2.0}) {
    g.language = language;
    g.level = 90;
    enter("bolum90");
    frames();
    std::vector<DrawTextCmd> captions;
    for (const DrawTextCmd& t : textsDrawn())
      if (t.text == "YAKINDA" || t.text == "Coming Soon") captions.push_back(t);
    ASSERT_EQ(captions.size(), 1u) << language;
    EXPECT_EQ(captions[0].x, 480);
    EXPECT_EQ(captions[0].y, 800);
    Box caption = inkOf(captions[0]);
    for (int n = 81; n <= 90; ++n) {
      std::vector<DrawSpriteCmd> tile = spritesDrawn("spr_level" + std::to_string(n));
      ASSERT_EQ(tile.size(), 1u) << n;
      Box face = inkOf(tile[0]);
      EXPECT_FALSE(face.overlaps(caption)) << captions[0].text << " runs into level " << n;
      EXPECT_LT(face.bottom, caption.top) << "every playable level stands above the caption";
    }
  }
}

// The frontier: the newest unlocked level, on the page the play button opens.
TEST_F(PageLayout, TheLevelToPlayNextIsMarkedOnItsPageAlone) {
  struct Case {
    double level;
    const char* page;
    int marked;  // the level the mark stands behind
  };
  const std::vector<Case> cases = {
      {1, "bolum10", 1},   {9, "bolum10", 9},   {10, "bolum20", 10},
      {14, "bolum20", 14}, {55, "bolum60", 55}, {88, "bolum90", 88},
      {90, "bolum90", 90}, {91, "bolum90", 90},  // for a frame after the last level's first clear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page + std::string(" with level ") + std::to_string(c.level));
    for (int k = 10; k <= 90; k += 10) {
      std::string page = "bolum" + std::to_string(k);
      g.level = c.level;
      enter(page);
      frames();
      std::vector<DrawSpriteCmd> marks = spritesDrawn("spr_siradaki");
      if (page != c.page) {
        EXPECT_TRUE(marks.empty()) << page << " marks a level it does not hold";
        continue;
      }
      ASSERT_EQ(marks.size(), 1u);
      const Instance& button = the("obj_level" + std::to_string(c.marked));
      EXPECT_EQ(marks[0].x, button.x);
      EXPECT_EQ(marks[0].y, button.y);
      // Behind its tile: drawn before it, so the tile's look stays as it is.
      size_t markAt = 0, tileAt = 0;
      for (size_t i = 0; i < drawn().size(); ++i)
        if (auto* s = std::get_if<DrawSpriteCmd>(&drawn()[i])) {
          if (s->sprite->name() == "spr_siradaki") markAt = i;
          if (s->x == button.x && s->y == button.y && s->sprite == button.sprite) tileAt = i;
        }
      EXPECT_LT(markAt, tileAt);
    }
  }
}

TEST_F(PageLayout, TheMarkShrinksAndGrowsWithItsButtonsPress) {
  g.level = 14;
  enter("bolum20");
  frames();
  Instance& button = the("obj_level14");
  tap(button);
  double smallest = 1;
  for (int f = 0; f < 6; ++f) {
    frames();
    std::vector<DrawSpriteCmd> marks = spritesDrawn("spr_siradaki");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].xscale, button.xscale) << "frame " << f;
    EXPECT_EQ(marks[0].yscale, button.yscale) << "frame " << f;
    smallest = std::min(smallest, marks[0].xscale);
  }
  EXPECT_LT(smallest, 0.75) << "the press animation ran";
}

}  // namespace
}  // namespace flagshot

// The settings screen: the sound toggle flips once per press and pauses and resumes every
// sound, the flags choose the language and move the square, the reset opens every level.
#include <gtest/gtest.h>

#include "settings/settings_screen.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

using SettingsScreen = ScreenTest;

// The square marks a flag by standing on it: the screen's file puts each flag where the
// square goes for its language.
TEST_F(SettingsScreen, TheFlagsStandWhereTheSquareMarksThem) {
  enter("ayarlar");
  struct Mark {
    const char* flag;
    Vec2 square;
  };
  for (const Mark& m :
       {Mark{"obj_turkbayragi", kTurkishSquare}, Mark{"obj_ingilizbayragi", kEnglishSquare}}) {
    const Instance& flag = the(m.flag);
    EXPECT_EQ(flag.x, m.square.x) << m.flag;
    EXPECT_EQ(flag.y, m.square.y) << m.flag;
  }
}

TEST_F(SettingsScreen, APressFlipsTheSoundOnceAndTheMusicPausesAndResumes) {
  HeadlessAudio& audio = session.platform().audio;
  ASSERT_TRUE(audio.isPlaying("background")) << "the menu started it";
  enter("ayarlar");
  Instance& toggle = the("obj_ses");
  down(toggle);
  frames(20);
  EXPECT_EQ(g.soundOn, 0) << "held for many frames, flipped once";
  EXPECT_EQ(toggle.sprite->name(), "spr_seskapali");
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"}) << "the click before the pause";
  audio.advanceFrame();
  EXPECT_TRUE(audio.isPlaying("background")) << "paused, not stopped";
  EXPECT_TRUE(audio.isPlaying("click")) << "a few frames long, yet held by the pause";
  touch.queueUp(0);
  frames();
  tap(toggle);
  EXPECT_EQ(g.soundOn, 1);
  EXPECT_EQ(toggle.sprite->name(), "spr_sesacik");
  EXPECT_TRUE(sounds().empty()) << "turning it on starts no click";
  EXPECT_NEAR(toggle.xscale, 0.9, 1e-9) << "the press animation runs";
  frames(20);
  EXPECT_FALSE(audio.isPlaying("click")) << "resumed, the held click plays out";
}

TEST_F(SettingsScreen, APressWithAnotherFingerDoesNothing) {
  enter("ayarlar");
  tap(the("obj_ses"), 1);
  frames();
  EXPECT_EQ(g.soundOn, 1);
}

TEST_F(SettingsScreen, TheFlagsChooseTheLanguageAndTheSquareFollows) {
  enter("ayarlar");
  Instance& turkish = the("obj_turkbayragi");
  Instance& english = the("obj_ingilizbayragi");
  const Instance& square = the("obj_dilkaresi");
  down(turkish);
  frames();
  EXPECT_EQ(g.language, 1);
  EXPECT_EQ(square.x, 400);
  EXPECT_EQ(square.y, 953);
  touch.queueMove(0, static_cast<int>(english.x), static_cast<int>(english.y));
  frames();
  EXPECT_EQ(g.language, 2) << "a held finger that slides onto the other flag";
  EXPECT_EQ(square.x, 560);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(SettingsScreen, TheResetOpensEveryLevelSets500CoinsAndTakesBackPurchases) {
  enter("ayarlar");
  g.level = 12;
  g.ownsBall4 = 1;
  g.ballInUse = 4;
  g.ownsCue3 = 1;
  g.coins = 20;
  down(the("obj_sifirla"), 2);  // any finger
  frames();
  EXPECT_EQ(g.level, 90);
  EXPECT_EQ(g.coins, 500);
  EXPECT_EQ(g.ownsBall4, 0);
  EXPECT_EQ(g.ownsCue3, 0);
  EXPECT_EQ(g.ballInUse, 4) << "the choice stays";
  g.coins = 10;
  frames();
  EXPECT_EQ(g.coins, 500) << "set again in every frame a finger is on it";
}

}  // namespace
}  // namespace flagshot

// The main menu: its buttons, the menu ball that never slows, rebounds and turns anew when
// tapped, and the music it starts once.
#include <gtest/gtest.h>

#include <cmath>

#include "screens/main_menu.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

using MainMenu = ScreenTest;

TEST_F(MainMenu, HoldsPlayTheShopsTheSettingsTheExitTheBallAndItsWalls) {
  enter("room1");
  for (const char* kind :
       {"obj_play", "obj_buy", "obj_ballbuy", "obj_ayarlar", "obj_exit", "obj_ortatop", "obj_coin"})
    EXPECT_EQ(all(kind).size(), 1u) << kind;
  EXPECT_GE(all("obj_wall").size(), 4u);
}

TEST_F(MainMenu, TheBallRollsAt7ForeverAndStaysInsideTheWalls) {
  enter("room1");
  MenuBall& ball = *w.first<MenuBall>();
  double before = ball.direction();
  bool turned = false;
  for (int f = 0; f < 3000; ++f) {
    frames();
    ASSERT_EQ(ball.speed(), 7) << f;
    ASSERT_TRUE(ball.x > 0 && ball.x < 960 && ball.y > 0 && ball.y < 1615) << f;
    turned = turned || ball.direction() != before;
  }
  EXPECT_TRUE(turned) << "it rebounds off the walls";
}

TEST_F(MainMenu, ATapOnTheBallTurnsItAnewButHoldingDoesNotRepeat) {
  enter("room1");
  MenuBall& ball = *w.first<MenuBall>();
  frames();
  ball.x = 480;  // in the open, far from every wall
  ball.y = 500;
  double before = ball.direction();
  down(ball);
  frames();
  double after = ball.direction();
  EXPECT_NE(after, before);
  EXPECT_TRUE(ball.sprite->name() == "spr_ball4" || ball.sprite->name() == "spr_ball5");
  for (int f = 0; f < 3; ++f) {
    touch.queueMove(0, static_cast<int>(ball.x), static_cast<int>(ball.y));
    frames();
    EXPECT_EQ(ball.direction(), after) << "held on the ball, no new turn";
  }
}

TEST_F(MainMenu, ATouchThatSlidesOntoTheBallDoesNothing) {
  enter("room1");
  MenuBall& ball = *w.first<MenuBall>();
  frames();
  ball.x = 480;
  ball.y = 500;
  touch.queueDown(0, 480, 1000);
  frames();
  double before = ball.direction();
  touch.queueMove(0, static_cast<int>(ball.x), static_cast<int>(ball.y));
  frames();
  EXPECT_EQ(ball.direction(), before);
}

TEST_F(MainMenu, TheMusicStartsOnceAndNotWithTheSoundOff) {
  HeadlessSession fresh;
  auto played = fresh.platform().audio.takePlayed();
  ASSERT_EQ(played.size(), 1u) << "the game starts on the main menu with its music";
  EXPECT_EQ(played[0].name, "background");
  EXPECT_TRUE(played[0].loop);
  fresh.enter("ayarlar");
  fresh.enter("room1");
  EXPECT_TRUE(fresh.platform().audio.takePlayed().empty()) << "playing already: not again";

  enter("room1");
  g.soundOn = 0;
  session.platform().audio.pauseAll();
  enter("ayarlar");
  enter("room1");
  EXPECT_TRUE(sounds().empty());
}

TEST_F(MainMenu, ExitEndsTheGameAfter10FramesOfAnyFingerHeld) {
  enter("room1");
  down(the("obj_exit"), 4);
  frames(9);
  EXPECT_FALSE(w.ended());
  frames();
  EXPECT_TRUE(w.ended());
}

}  // namespace
}  // namespace flagshot

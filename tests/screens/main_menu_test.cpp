// The main menu: its buttons, the menu ball that never slows, rebounds and turns anew when
// tapped, and the music it starts once.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>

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
    // Stays true once set, since a later rebound may bring back the first direction. At 7 a frame
    // the ball covers 21000 pixels in 3000 frames, far more than the 960 wide room, so it must
    // meet a wall.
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
    // The ball moves 7 a frame, so the finger follows it; left in place it could slip off, and the
    // check would no longer be about a held finger.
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
  // Read after the frame in which the finger lands 500 pixels below the ball, so only the slide
  // onto it can account for a change.
  double before = ball.direction();
  touch.queueMove(0, static_cast<int>(ball.x), static_cast<int>(ball.y));
  frames();
  EXPECT_EQ(ball.direction(), before);
}

TEST_F(MainMenu, TheMusicStartsOnceAndNotWithTheSoundOff) {
  HeadlessSession fresh;
  // Taking the list empties it, so the check after the return to the menu sees only sounds started
  // since.
  auto played = fresh.platform().audio.takePlayed();
  ASSERT_EQ(played.size(), 1u) << "the game starts on the main menu with its music";
  EXPECT_EQ(played[0].name, "background");
  EXPECT_TRUE(played[0].loop);
  fresh.enter("ayarlar");
  fresh.enter("room1");
  EXPECT_TRUE(fresh.platform().audio.takePlayed().empty()) << "playing already: not again";

  // A game saved with the sound off starts silent, and the menu does not start it later.
  std::string pattern =
      (std::filesystem::temp_directory_path() / "flagshot-silent-XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // session below loads it.
  std::ofstream(folder / "save.ini") << "[ses]\nacmakapama=0\n";
  {
    HeadlessOptions o;
    o.saveDir = folder;
    HeadlessSession silent(o);
    EXPECT_TRUE(silent.platform().audio.takePlayed().empty()) << "no music with the sound off";
    silent.enter("ayarlar");
    silent.enter("room1");
    EXPECT_TRUE(silent.platform().audio.takePlayed().empty());
  }
  std::filesystem::remove_all(folder);
}

TEST_F(MainMenu, ExitEndsTheGameAfter10FramesOfAnyFingerHeld) {
  enter("room1");
  // Finger 4 rather than 0 shows that the button does not depend on the first finger. Nine frames
  // are one short, and the tenth ends the game.
  down(the("obj_exit"), 4);
  frames(9);
  EXPECT_FALSE(w.ended());
  frames();
  EXPECT_TRUE(w.ended());
}

}  // namespace
}  // namespace flagshot

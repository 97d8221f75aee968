// The button pattern on the game's own buttons: triggers, the click, the latch with its delayed
// action, the press animation, and the frontier page rule.
#include <gtest/gtest.h>

#include "controls/frontier.h"
#include "tests/controls/screen_fixture.h"

namespace flagshot {
namespace {

TEST(FrontierPage, FollowsTheUnlockedLevel) {
  struct Case {
    double level;
    const char* page;
  };
  const Case cases[] = {{1, "bolum10"},  {9, "bolum10"},  {10, "bolum20"}, {11, "bolum20"},
                        {20, "bolum20"}, {21, "bolum30"}, {30, "bolum30"}, {31, "bolum40"},
                        {80, "bolum80"}, {81, "bolum90"}, {90, "bolum90"}, {91, "bolum90"}};
  for (const Case& c : cases) EXPECT_EQ(frontierPage(c.level), c.page) << c.level;
  EXPECT_EQ(frontierPage(92), std::nullopt);
  EXPECT_EQ(frontierPage(20.000001), "bolum20") << "equal within the tolerance";
}

using ButtonTest = ScreenTest;

// Frame 1 is the trigger; the drawn scale of the seven frames from it; the action in 25.
TEST_F(ButtonTest, AnAnimatedButtonShrinksGrowsAndActsInFrame25) {
  enter("room1");
  Instance& settings = the("obj_ayarlar");
  tap(settings);
  std::vector<double> scales{settings.xscale};
  EXPECT_EQ(field(settings, "gecis"), 1);
  EXPECT_EQ(field(settings, "gecis1"), 1);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
  for (int f = 2; f <= 7; ++f) {
    frames();
    scales.push_back(settings.xscale);
    EXPECT_EQ(settings.yscale, settings.xscale);
  }
  const double expected[] = {0.9, 0.8, 0.7, 0.7, 0.8, 0.9, 1};
  for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(scales[i], expected[i], 1e-9) << "frame " << i + 1;
  EXPECT_EQ(field(settings, "ButtonPressed"), 0);
  frames(17);  // frame 24
  EXPECT_EQ(room(), "room1");
  frames();  // frame 25: the action; the settings start at its end
  EXPECT_EQ(room(), "ayarlar");
}

TEST_F(ButtonTest, ASecondTapClicksAgainButKeepsTheFirstTapsActionFrame) {
  enter("room1");
  Instance& settings = the("obj_ayarlar");
  tap(settings);
  frames(4);  // frame 5, the animation growing back
  sounds();
  tap(settings);  // frame 6
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
  EXPECT_NEAR(settings.xscale, 0.9, 1e-9) << "a press while the animation runs changes nothing";
  frames();  // frame 7: a restarted animation would show 0.8
  EXPECT_NEAR(settings.xscale, 1, 1e-9);
  frames(17);  // frame 24
  EXPECT_EQ(room(), "room1");
  frames();
  EXPECT_EQ(room(), "ayarlar");
}

TEST_F(ButtonTest, AFingerThatSlidesOnOnlyTriggersHeldButtons) {
  enter("bolum20");
  Instance& home = the("obj_home");
  touch.queueDown(0, static_cast<int>(home.x), static_cast<int>(home.y) - 300);
  frames();
  touch.queueMove(0, static_cast<int>(home.x), static_cast<int>(home.y));
  frames(30);
  EXPECT_EQ(room(), "bolum20") << "a pressed trigger needs the finger to go down on it";
  Instance& next = the("obj_bolumilerle");
  touch.queueMove(0, static_cast<int>(next.x), static_cast<int>(next.y));
  frames(10);
  EXPECT_EQ(room(), "bolum30") << "a held trigger takes a finger that slid onto it";
}

// Kept down on a page arrow that stands at the same place on every page, a finger turns a
// page every 10 frames, silently.
TEST_F(ButtonTest, AFingerHeldOnAPageArrowTurnsAPageEvery10Frames) {
  g.level = 90;
  enter("bolum10");
  down(the("obj_bolumilerle"));
  std::vector<std::string> pages;
  for (int f = 1; f <= 40; ++f) {
    frames();
    if (f % 10 == 0) pages.push_back(room());
  }
  EXPECT_EQ(pages, (std::vector<std::string>{"bolum20", "bolum30", "bolum40", "bolum50"}));
  EXPECT_TRUE(sounds().empty());
}

TEST_F(ButtonTest, PointZeroButtonsIgnoreOtherFingersAndAllPointButtonsTakeAny) {
  enter("room1");
  tap(the("obj_ayarlar"), 1);
  frames(30);
  EXPECT_EQ(room(), "room1") << "a second finger does not press a point-0 button";
  enter("ballbuy");
  down(the("obj_back"), 3);
  frames();
  EXPECT_EQ(room(), "room1") << "obj_back acts in the frame a finger is on it, any finger";
  EXPECT_TRUE(sounds().empty()) << "obj_back is silent";
}

TEST_F(ButtonTest, WithTheSoundOffEveryButtonWorksSilently) {
  enter("room1");
  g.soundOn = 0;
  Instance& settings = the("obj_ayarlar");
  tap(settings);
  EXPECT_NEAR(settings.xscale, 0.9, 1e-9);
  frames(24);
  EXPECT_EQ(room(), "ayarlar");
  for (const std::string& s : sounds()) EXPECT_NE(s, "click");
}

// A plain button acts in frame 10; when two buttons of a screen are triggered, the one whose
// action comes first changes the screen and the other never acts.
TEST_F(ButtonTest, ThePlainButtonActsFirst) {
  enter("room1");
  tap(the("obj_ayarlar"));
  frames();
  tap(the("obj_ballbuy"));  // frame 3 of the settings button, frame 1 of this one
  frames(8);
  EXPECT_EQ(room(), "room1");
  frames();  // frame 10 of the ball shop button
  EXPECT_EQ(room(), "ballbuy");
}

}  // namespace
}  // namespace flagshot

// What the result panel does once it shows: its sound and look by language, the silence of
// further rebound ticks, the coin badge's text, and the three buttons' actions.
#include "level/result_panel.h"
#include "level_fixture.h"

namespace flagshot {
namespace {

// Brings a level to a result, then works the panel through queued touches and reads back the
// sounds, the room and the canvas. The helpers look at live instances, so a test calls enter()
// first.
class ResultPanelTest : public LevelTest {
 protected:
  // Gets a clear without a shot: every flag is moved onto the resting ball, and the panel must
  // exist two frames later.
  void win() {
    for (Flag& f : w.all<Flag>()) {
      f.x = ball().x;
      f.y = ball().y;
    }
    frames(2);
    ASSERT_TRUE(w.exists<SuccessPanel>());
  }
  // A release at zero power fails within the release frame, so the panel is there without running
  // more frames.
  void lose() {
    shootUp(0);
    ASSERT_TRUE(w.exists<FailurePanel>());
  }
  // Returns the first live instance of that kind. It hands out a reference, so a missing kind
  // throws, which fails the test, rather than returning null.
  Instance& button(const char* kind) {
    for (Instance* i : w.liveInstances())
      if (w.kinds().find(i->kind())->name == kind) return *i;
    throw std::runtime_error(std::string("no ") + kind);
  }
  // Runs one frame with the finger down and only queues the release, which arrives with the next
  // frame the caller runs. That one frame counts in the tests' timings below.
  void press(const Instance& b) {
    touch.queueDown(0, static_cast<int>(b.x), static_cast<int>(b.y));
    frames(1);
    touch.queueUp(0);
  }
  // The sprites drawn in the last frame, by name.
  std::vector<std::string> drawnSprites() {
    std::vector<std::string> out;
    for (const DrawCommand& c : session.platform().canvas.commands())
      if (auto* s = std::get_if<DrawSpriteCmd>(&c)) out.push_back(s->sprite->name());
    return out;
  }
  bool drawn(const std::string& name) {
    auto all = drawnSprites();
    return std::find(all.begin(), all.end(), name) != all.end();
  }
};

TEST_F(ResultPanelTest, PanelsSoundAndShowTheirLanguagesSprite) {
  struct Case {
    double language;
    bool success;
    const char* sound;
    const char* sprite;
  } cases[] = {{1, true, "tebrik", "spr_tebrikpaneltr"},
               {2, true, "tebrik", "spr_tebriklerpanel"},
               {1, false, "fail", "spr_failpaneltr"},
               {2, false, "fail", "spr_failpanel"}};
  for (const Case& c : cases) {
    enter();
    clearField();
    session.globals().language = c.language;
    if (c.success) {
      win();
    } else {
      lose();
    }
    auto played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), c.sound), played.end()) << c.sprite;
    EXPECT_TRUE(drawn(c.sprite)) << c.sprite;
    EXPECT_TRUE(ball().panelShown);
  }
}

TEST_F(ResultPanelTest, AfterThePanelReboundsAreSilentButTheFlagStillSounds) {
  enter();
  clearField();
  lose();
  // Discards the shot's and the panel's sounds, so the checks below hear only what follows.
  sounds();
  wall(ball().x - 100, ball().y - 100, 200, 40);
  // Direction 90 is straight up, towards the wall. With friction, ten frames from speed 10 cover
  // about 89 px, enough to meet a wall whose lower edge is 60 px above the ball's centre.
  ball().setDirection(90);
  ball().setSpeed(10);
  frames(10);
  for (const std::string& s : sounds()) EXPECT_NE(s, "tiktik");
  for (Flag& f : w.all<Flag>()) {
    f.x = ball().x;
    f.y = ball().y;
  }
  frames(1);
  // The whole list is compared: the flag is heard once, and no second panel sounds after the
  // failure.
  EXPECT_EQ(sounds(), std::vector<std::string>{"girdi"});
}

TEST_F(ResultPanelTest, TheCoinBadgeReads25LeftAlignedFrom100PxToTheLeft) {
  enter();
  clearField();
  win();
  frames(1);
  const Instance& badge = button("obj_panelcoin");
  // Without this flag the loop would pass on a canvas that never draws the text.
  bool found = false;
  for (const DrawCommand& c : session.platform().canvas.commands()) {
    auto* t = std::get_if<DrawTextCmd>(&c);
    if (!t || t->text != "25") continue;
    found = true;
    EXPECT_EQ(t->x, badge.x - 100);
    EXPECT_EQ(t->y, badge.y);
    EXPECT_EQ(t->settings.halign, HAlign::left);
    EXPECT_EQ(t->settings.valign, VAlign::middle) << "as the controller left it";
  }
  EXPECT_TRUE(found);
}

TEST_F(ResultPanelTest, RetryStartsTheLevelAfreshInFrame25) {
  enter();
  clearField();
  lose();
  press(button("obj_tekrar"));
  // The press took frame 1, so these end at frame 24 with the panel still up; the single frame
  // after them is the 25th.
  frames(23);
  EXPECT_TRUE(w.exists<FailurePanel>());
  frames(1);
  EXPECT_EQ(w.roomName(), "level1");
  EXPECT_FALSE(w.exists<FailurePanel>());
  EXPECT_FALSE(control().shotFired);
  EXPECT_EQ(control().levelNumber, 1) << "the start code ran again";
}

// The power condition governs the click alone.
TEST_F(ResultPanelTest, NextLevelClicksOnlyStrictlyBetween1And100AndGoesOnRegardless) {
  struct Case {
    double display;
    bool clicks;
  } cases[] = {{50, true}, {100, false}, {1, false}, {100.5, false}, {0.5, false}};
  for (const Case& c : cases) {
    enter();
    clearField();
    win();
    // Raw power is 2.75 times the displayed figure: 50 is set as 137.5, and the excluded upper
    // bound 100 as 275.
    setPower(c.display * 2.75);
    frames(1);
    // Empties the record of the win's sounds, so the count below covers the press alone.
    sounds();
    press(button("obj_ilerle"));
    auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "click"), c.clicks ? 1 : 0) << c.display;
    frames(24);
    EXPECT_EQ(w.roomName(), "level2") << c.display;
  }
}

TEST_F(ResultPanelTest, TheMenuButtonFollowsTheNewFrontier) {
  enter();
  clearField();
  win();  // level 1 first cleared: the frontier is 2
  press(button("obj_anamenu"));
  frames(24);
  EXPECT_EQ(w.roomName(), "bolum10");
  enter();
  clearField();
  win();
  // Overwritten after the panel is up, and the button still obeys it: a frontier of 2 led to
  // bolum10, 21 leads to bolum30.
  session.globals().level = 21;
  press(button("obj_anamenu"));
  frames(24);
  EXPECT_EQ(w.roomName(), "bolum30");
}

TEST_F(ResultPanelTest, InTheLastLevelTheNextLevelButtonRemovesItself) {
  enter();
  clearField();
  // The entered level poses as the last one: the controller's number and the global frontier are
  // both set to 90 before the flags reach the ball.
  for (LevelController& c : w.all<LevelController>()) c.levelNumber = 90;
  session.globals().level = 90;
  for (Flag& f : w.all<Flag>()) {
    f.x = ball().x;
    f.y = ball().y;
  }
  frames(2);
  EXPECT_TRUE(w.exists<SuccessPanel>());
  EXPECT_FALSE(w.exists<NextLevelButton>()) << "removed in its first step";
  EXPECT_TRUE(w.exists<RetryButton>());
  EXPECT_TRUE(w.exists<MenuButton>());
}

TEST_F(ResultPanelTest, WithTheSoundOffPanelsAndButtonsAreSilentAndStillAct) {
  enter();
  clearField();
  session.globals().soundOn = 0;
  lose();
  press(button("obj_tekrar"));
  // The shrunken button shows that the press registered, though no click is heard.
  EXPECT_NEAR(button("obj_tekrar").xscale, 0.9, 1e-9);
  frames(24);
  EXPECT_EQ(w.roomName(), "level1");
  // Nothing was drained since the sound went off, so this covers the panel, the press and the
  // restart together.
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace flagshot

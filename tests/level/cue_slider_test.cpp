// The cue's strike and the power slider.
#include "level_fixture.h"
#include "platform/math/numbers.h"

namespace flagshot {
namespace {

// Signed distance of the cue from (x0, y0) along dir: positive ahead, negative behind. The y term
// is subtracted because y grows downward while angles turn upward: at dir 90, a cue 75 px higher
// gives 75.
double alongAim(const Cue& cue, double x0, double y0, double dir) {
  return (cue.x - x0) * degCos(dir) - (cue.y - y0) * degSin(dir);
}

TEST_F(LevelTest, TheStrikeGoesForward75ThenRestsFifteenBehindAndStandsUpright) {
  enter();
  clearField();
  double x0 = cue().x, y0 = cue().y;
  setPower(100);
  touch.queueDown(0, 800, 300);
  frames(1);
  // Kept because the cue's own direction is back at 90 by the end, while the rest position is
  // still measured along the old aim.
  double dir = cue().direction();
  EXPECT_NEAR(dir, pointDirection(x0, y0, 800, 300), 1e-9);
  touch.queueUp(0);
  frames(1);  // the release frame: timers set
  // Tracked over every frame, so that the 75 seen at frame 6 is also shown to be the peak of the
  // stroke.
  double furthest = 0;
  for (int f = 1; f <= 60; ++f) {
    frames(1);
    furthest = std::max(furthest, alongAim(cue(), x0, y0, dir));
    if (f == 6) {
      EXPECT_NEAR(alongAim(cue(), x0, y0, dir), 75, 1e-9);
    }
    // The cue still leans along the aim one frame before the end; it turns upright only in frame
    // 60.
    if (f == 59) {
      EXPECT_NEAR(cue().angle, dir, 1e-9);
    }
  }
  EXPECT_NEAR(furthest, 75, 1e-9);
  EXPECT_NEAR(alongAim(cue(), x0, y0, dir), -15, 1e-9);
  EXPECT_EQ(cue().direction(), 90);
  EXPECT_EQ(cue().angle, 90);
  EXPECT_EQ(cue().speed(), 0);
  // A later release starts nothing.
  tapAndRelease(300, 300);
  // The timer stays idle at -1: once the strike is over, another tap neither aims nor shoots.
  EXPECT_EQ(cue().timers[0], -1);
  EXPECT_EQ(cue().angle, 90);
}

TEST_F(LevelTest, TheCueAimsAtAHeldPointButNotAtTheKnob) {
  enter();
  clearField();
  frames(1);
  // 30 px above the board's origin is on the slider but far below the knob, which starts about 275
  // px up. The slider itself therefore does not block aiming.
  const SliderBoard& board = *w.first<SliderBoard>();
  touch.queueDown(0, static_cast<int>(board.x), static_cast<int>(board.y) - 30);
  frames(1);
  EXPECT_NEAR(cue().direction(), pointDirection(cue().x, cue().y, board.x, board.y - 30), 1e-9);
  double before = cue().direction();
  // The same finger slides onto the knob without lifting; the aim must freeze exactly, not follow.
  touch.queueMove(0, static_cast<int>(knob().x), static_cast<int>(knob().y));
  frames(1);
  EXPECT_EQ(cue().direction(), before);
}

// The order of the cases matters: the last one has no valid look of its own and expects the
// sprites left by the case before it.
TEST_F(LevelTest, TheCueAndBallTakeTheChosenLooks) {
  enter();
  struct Case {
    double cueInUse, ballInUse;
    const char *cue, *ball;
  } cases[] = {{2, 3, "spr_istaka2", "spr_ball3"},
               {3, 6, "spr_istaka3", "spr_ball6"},
               {7, 9, "spr_istaka3", "spr_ball6"}};  // out of range keeps the look
  for (const Case& c : cases) {
    session.globals().cueInUse = c.cueInUse;
    session.globals().ballInUse = c.ballInUse;
    frames(1);
    EXPECT_EQ(cue().sprite->name(), c.cue);
    EXPECT_EQ(ball().sprite->name(), c.ball);
  }
}

struct DragCase {
  int y;
  bool moves;
};

class KnobDrag : public LevelTest, public ::testing::WithParamInterface<DragCase> {};

// A finger outside the band leaves the knob where it was and does not pull it to the nearest edge.
// The raw power is the knob's distance from the board's y.
TEST_P(KnobDrag, FollowsTheFingerOnlyInsideTheBand) {
  enter();
  double start = knob().y;
  touch.queueDown(0, static_cast<int>(knob().x), static_cast<int>(knob().y));
  frames(1);
  touch.queueMove(0, static_cast<int>(knob().x), GetParam().y);
  frames(1);
  EXPECT_EQ(knob().y, GetParam().moves ? GetParam().y : start);
  EXPECT_EQ(knob().rawPower, std::fabs(knob().y - w.first<SliderBoard>()->y));
}

// Both ends of the band, 1281 and 1556, are tried along with the first pixel beyond each.
INSTANTIATE_TEST_SUITE_P(Band, KnobDrag,
                         ::testing::Values(DragCase{1281, true}, DragCase{1556, true},
                                           DragCase{1400, true}, DragCase{1280, false},
                                           DragCase{1557, false}, DragCase{1200, false}));

TEST_F(LevelTest, TheDefaultKnobShows100) {
  enter();
  frames(1);
  // 2.75 raw units make one shown unit, so the untouched knob stands at 275.
  EXPECT_EQ(numberText(knob().rawPower / 2.75), "100");
}

// A press moves the knob by 0.5 px, or 0.18 shown units. The limit is tested before the step and
// the result is not clamped: 99.9 goes to 100.08 and 1.1 to 0.92, and only the next press is
// refused, without a click.
TEST_F(LevelTest, FineButtonsStopJustPastTheEnds) {
  enter();
  clearField();
  const FineUpButton& up = *w.first<FineUpButton>();
  const FineDownButton& down = *w.first<FineDownButton>();
  auto press = [&](const Instance& b) {
    touch.queueDown(0, static_cast<int>(b.x), static_cast<int>(b.y));
    frames(1);
    touch.queueUp(0);
    frames(1);
  };
  setPower(99.9 * 2.75);
  frames(1);
  press(up);
  EXPECT_NEAR(knob().rawPower / 2.75, 100.08, 0.01);
  press(up);
  EXPECT_NEAR(knob().rawPower / 2.75, 100.08, 0.01);
  setPower(1.1 * 2.75);
  frames(1);
  sounds();
  press(down);
  EXPECT_NEAR(knob().rawPower / 2.75, 0.92, 0.01);
  EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
  press(down);
  EXPECT_NEAR(knob().rawPower / 2.75, 0.92, 0.01);
  EXPECT_TRUE(sounds().empty());
  EXPECT_FALSE(control().shotFired) << "a fine button press is no shot";
}

TEST_F(LevelTest, AFineButtonShrinksAndGrowsBackOverSevenFrames) {
  enter();
  setPower(150);
  frames(1);
  const FineUpButton& up = *w.first<FineUpButton>();
  touch.queueDown(0, static_cast<int>(up.x), static_cast<int>(up.y));
  // The scale falls by 0.1 a frame to 0.7, spends one more frame there while it turns, then grows
  // back. The finger stays down throughout, so the final 1 also shows that holding does not start
  // it again.
  const double expected[] = {0.9, 0.8, 0.7, 0.7, 0.8, 0.9, 1, 1};
  for (double scale : expected) {
    frames(1);
    EXPECT_NEAR(up.xscale, scale, 1e-9);
    EXPECT_EQ(up.yscale, up.xscale);
  }
  EXPECT_FALSE(up.pressAnimating);
  // Back to shrinking, ready for the next press.
  EXPECT_TRUE(up.pressShrinking);
  EXPECT_EQ(up.angle, 180);
}

TEST_F(LevelTest, SilentWithTheSoundOff) {
  enter();
  clearField();
  session.globals().soundOn = 0;
  setPower(150);
  frames(1);
  const FineUpButton& up = *w.first<FineUpButton>();
  double before = knob().y;
  tapAndRelease(static_cast<int>(up.x), static_cast<int>(up.y));
  // Up the screen is more power, so the fine step lowers y by 0.5; the press works as usual
  // without its sound.
  EXPECT_EQ(knob().y, before - 0.5);
  shootUp(150);
  EXPECT_EQ(cue().timers[1], 7) << "the strike runs";
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace flagshot

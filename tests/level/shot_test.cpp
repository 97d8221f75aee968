// The shot: launch speed from the power, the release rules, and the roll that follows.
#include <cmath>

#include "level_fixture.h"
#include "platform/math/numbers.h"

namespace flagshot {
namespace {

struct LaunchCase {
  double rawPower;
  double launchSpeed;
};

class LaunchSpeed : public LevelTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchSpeed, ComesFromThePowerRaisedToSixAndCappedAt56) {
  enter();
  clearField();
  shootUp(GetParam().rawPower);
  // The release frame's motion has taken one step of friction off the launch speed.
  double launched = ball().speed() + (ball().speed() > 0 ? kBallFriction : 0);
  EXPECT_NEAR(launched, GetParam().launchSpeed, 1e-9);
  EXPECT_TRUE(control().shotFired);
}

INSTANTIATE_TEST_SUITE_P(Powers, LaunchSpeed,
                         ::testing::Values(LaunchCase{30, 6}, LaunchCase{275, 50},
                                           LaunchCase{33, 6}, LaunchCase{110, 20},
                                           LaunchCase{350, 56}));

TEST_F(LevelTest, AShotAtSixTravels87PixelsIn30FramesThenRests) {
  enter();
  clearField();
  double startY = ball().y;
  shootUp(30);  // the release frame moves the ball already
  frames(29);
  EXPECT_NEAR(startY - ball().y, 87, 1e-6);
  EXPECT_EQ(ball().speed(), 0);
  EXPECT_EQ(control().flagOutcome, Outcome::pending);
  frames(1);  // the failure test sees the ball at rest in the next step
  EXPECT_EQ(control().flagOutcome, Outcome::failure);
  EXPECT_TRUE(w.exists<FailurePanel>());
}

TEST_F(LevelTest, NoPowerFailsAtOnceWithThePanelInTheReleaseFrame) {
  enter();
  clearField();
  shootUp(0);
  EXPECT_EQ(ball().speed(), 0);
  EXPECT_EQ(control().flagOutcome, Outcome::failure);
  EXPECT_TRUE(w.exists<FailurePanel>());
}

TEST_F(LevelTest, AWhisperOfPowerIsNotRaisedAndStopsInItsFirstFrame) {
  enter();
  clearField();
  double startY = ball().y;
  shootUp(0.05);  // launch speed 0.009
  EXPECT_EQ(ball().speed(), 0);
  EXPECT_EQ(ball().y, startY);
  EXPECT_EQ(control().flagOutcome, Outcome::pending);
  frames(1);
  EXPECT_EQ(control().flagOutcome, Outcome::failure);
}

TEST_F(LevelTest, AReleaseOnASliderControlFiresNothing) {
  enter();
  clearField();
  setPower(100);
  frames(1);
  const FineUpButton& up = *w.first<FineUpButton>();
  const FineDownButton& down = *w.first<FineDownButton>();
  const SliderBoard& board = *w.first<SliderBoard>();
  struct Point {
    double x, y;
  } points[] = {{knob().x, knob().y}, {board.x, board.y - 40}, {up.x, up.y}, {down.x, down.y}};
  for (Point p : points) {
    tapAndRelease(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_FALSE(control().shotFired) << p.x << "," << p.y;
    EXPECT_EQ(ball().speed(), 0);
    EXPECT_EQ(cue().timers[0], -1) << "the cue struck";
  }
  // The next release elsewhere still fires.
  tapAndRelease(static_cast<int>(cue().x), 200);
  EXPECT_TRUE(control().shotFired);
}

TEST_F(LevelTest, ADragFromTheKnobFiresTowardsWhereTheFingerLeft) {
  enter();
  clearField();
  setPower(200);
  frames(1);
  touch.queueDown(0, static_cast<int>(knob().x), static_cast<int>(knob().y));
  frames(1);
  touch.queueMove(0, 700, 300);
  frames(1);
  touch.queueUp(0);
  frames(1);
  EXPECT_TRUE(control().shotFired);
  EXPECT_NEAR(control().shotDirection, pointDirection(cue().x, cue().y, 700, 300), 1e-9);
  EXPECT_NEAR(ball().direction(), control().shotDirection, 1e-9);
}

TEST_F(LevelTest, TheDirectionIsMeasuredFromTheCueNotTheBall) {
  enter();
  clearField();
  for (Cue& c : w.all<Cue>()) c.x += 100;
  setPower(100);
  tapAndRelease(static_cast<int>(cue().x), 300);
  EXPECT_NEAR(ball().direction(), 90, 1e-9);
  EXPECT_EQ(ball().angle, 90);
  frames(1);  // from the next step on it spins clockwise, by a third of its speed
  EXPECT_NEAR(ball().angle, 90 - (ball().speed() + kBallFriction) / 3, 1e-9);
}

TEST_F(LevelTest, ALaterReleaseDoesNotShootAgain) {
  enter();
  clearField();
  shootUp(100);
  double dir = ball().direction();
  frames(3);
  tapAndRelease(200, static_cast<int>(ball().y));
  EXPECT_NEAR(ball().direction(), dir, 1e-9);
}

}  // namespace
}  // namespace flagshot

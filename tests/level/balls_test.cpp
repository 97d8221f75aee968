// The balls: rebounds, the green zone, the flag, and the black ball.
#include "level/ball_collision.h"
#include "level_fixture.h"
#include "platform/math/numbers.h"

namespace flagshot {
namespace {

// The ball starts the frame at 1.7, friction takes 0.2, and the wall takes 2 from the remaining
// 1.5, which leaves -0.5. The direction still flips from 90 to 270, so a negative speed along 270
// moves the ball upward for its last few frames.
TEST_F(LevelTest, AWallHitAtOneAndAHalfEndsAtMinusHalfAndComesBack) {
  enter();
  clearField();
  frames(1);
  // A wall just above the ball, the ball moving up at 1.7 (1.5 after this frame's friction).
  wall(ball().x - 100, ball().y - 31.5 - 24 - 1, 200, 24);
  ball().setDirection(90);
  ball().setSpeed(1.7);
  sounds();
  frames(1);
  EXPECT_NEAR(ball().speed(), -0.5, 1e-9);
  EXPECT_EQ(ball().direction(), 270);
  EXPECT_EQ(sounds(), std::vector<std::string>{"tiktik"});
  std::vector<double> speeds;
  // Friction pulls a negative speed up towards zero by 0.2 a frame and stops there: -0.5, -0.3,
  // -0.1, then exactly 0 and not 0.1.
  for (int f = 0; f < 3; ++f) {
    frames(1);
    speeds.push_back(ball().speed());
  }
  EXPECT_NEAR(speeds[0], -0.3, 1e-9);
  EXPECT_NEAR(speeds[1], -0.1, 1e-9);
  EXPECT_EQ(speeds[2], 0);
}

// 2.2 less 0.2 of friction meets the wall at 2, and the loss of 2 leaves nothing: the border
// between a true rebound and a negative speed.
TEST_F(LevelTest, AWallHitAtExactlyTwoEndsAtRest) {
  enter();
  clearField();
  frames(1);
  wall(ball().x - 100, ball().y - 31.5 - 24 - 1, 200, 24);
  ball().setDirection(90);
  ball().setSpeed(2.2);
  frames(1);
  EXPECT_NEAR(ball().speed(), 0, 1e-9);
}

TEST_F(LevelTest, ATickOnEveryReboundUntilAPanelIsShown) {
  enter();
  clearField();
  frames(1);
  wall(ball().x - 100, ball().y - 100, 200, 24);
  // Set by hand, with no panel in the room, so that the flag alone has to silence the tick.
  ball().panelShown = true;
  ball().setDirection(90);
  ball().setSpeed(20);
  sounds();
  frames(10);
  EXPECT_TRUE(sounds().empty());
  // Without a rebound, ten frames from speed 20 would carry the ball about 189 px up, well past a
  // wall placed 100 px above it. The position therefore proves the hit that the silence hides.
  EXPECT_GT(ball().y, w.first<Wall>()->y) << "still rebounds";
}

// A ball wholly inside succeeds even before a shot. Partly inside or outside it fails only once a
// shot was fired; until then the outcome stays pending and the ball white.
struct ZoneCase {
  double dx, dy;  // ball from the zone's centre
  bool isShotFired;
  Outcome zoneOutcome;
  Colour tint;
};

class ZoneTest : public LevelTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(ZoneTest, AtRestTheBallIsJudgedByItsBox) {
  enter();
  clearField();
  for (LevelController& c : w.all<LevelController>()) c.greenZoneMode = true;
  GreenZone& zone = w.create<GreenZone>(480, 700);
  // The zone's size comes from this sprite, and the offsets in the cases are worked out for it.
  zone.sprite = w.sprite("spr_yesilbolge3");
  ball().x = zone.x + GetParam().dx;
  ball().y = zone.y + GetParam().dy;
  // The flag is set without striking, so the ball is already at rest and is judged where it was
  // put.
  if (GetParam().isShotFired)
    for (LevelController& c : w.all<LevelController>()) c.shotFired = true;
  frames(2);
  EXPECT_EQ(control().zoneOutcome, GetParam().zoneOutcome);
  EXPECT_EQ(ball().tint, GetParam().tint);
  // Each panel is tied to its own outcome, so a pending case must show neither.
  EXPECT_EQ(w.exists<SuccessPanel>(), GetParam().zoneOutcome == Outcome::success);
  EXPECT_EQ(w.exists<FailurePanel>(), GetParam().zoneOutcome == Outcome::failure);
}

// spr_yesilbolge3 is 300 x 220: the ball's 60 x 60 box fits while |dx| <= 120, |dy| <= 80.
INSTANTIATE_TEST_SUITE_P(
    Zone, ZoneTest,
    ::testing::Values(ZoneCase{0, 0, false, Outcome::success, kBlue},     // inside, before a shot
                      ZoneCase{120, 80, true, Outcome::success, kBlue},   // the edge from inside
                      ZoneCase{140, 0, true, Outcome::failure, kOrange},  // partly inside
                      ZoneCase{300, 0, true, Outcome::failure, kRed},     // outside
                      ZoneCase{140, 0, false, Outcome::pending, kWhite},  // partly, before the shot
                      ZoneCase{300, 0, false, Outcome::pending, kWhite}));

TEST_F(LevelTest, TheFlagCountsOnceAndPlaysItsSound) {
  enter();
  clearField();
  frames(1);
  sounds();
  Flag& flag = *w.first<Flag>();
  flag.x = ball().x;
  flag.y = ball().y;
  // The ball overlaps the flag for all three frames, yet the sound may be heard once.
  frames(3);
  EXPECT_EQ(control().flagOutcome, Outcome::success);
  EXPECT_TRUE(ball().flagHandled);
  std::vector<std::string> heard = sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "girdi"), 1);
}

TEST_F(LevelTest, AFastBallCannotSkipTheFlag) {
  enter();
  clearField();
  Flag& flag = *w.first<Flag>();
  // clearField ended any path the flag followed, so it stays where it is put: on the line that
  // shootUp fires along.
  flag.x = cue().x;
  flag.y = cue().y - 300;
  shootUp(330);  // 56 px a frame
  frames(10);
  EXPECT_EQ(control().flagOutcome, Outcome::success);
}

class BlackBallTest : public LevelTest {
 protected:
  BlackBall* black = nullptr;
  void SetUp() override {
    enter();
    clearField();
    for (LevelController& c : w.all<LevelController>()) c.blackBallMode = true;
    // Straight above the striker and 300 px off, so a shot upward has 237 px to roll before the
    // centres are 63 apart.
    black = &w.create<BlackBall>(ball().x, ball().y - 300);
  }
};

TEST_F(BlackBallTest, HeadOnTheStrikerStopsAndTheBlackBallTakesItsVelocity) {
  shootUp(110);  // 20 px a frame, straight at the black ball
  // Stops in the frame of contact, before friction can slow the black ball further. The limit of
  // 40 ends the wait if they never meet, and the assertion below then fails.
  for (int f = 0; f < 40 && black->speed() == 0; ++f) frames(1);
  ASSERT_GT(black->speed(), 0);
  EXPECT_NEAR(ball().speed(), 0, 1e-9);
  EXPECT_NEAR(black->direction(), 90, 1e-9);
  EXPECT_GT(black->speed(), 10);
}

TEST_F(BlackBallTest, GlancingTheVelocitiesEndAtRightAnglesAndAddUp) {
  // 40 px aside is less than the 63 px of contact, so the balls still touch, but their line of
  // centres is slanted to the motion.
  black->x = ball().x + 40;
  ball().setVelocity(0, -12);
  frames(1);  // friction: 11.8 this frame
  for (int f = 0; f < 40 && black->speed() == 0; ++f) frames(1);
  ASSERT_GT(black->speed(), 0);
  // Undo the friction of the contact frame's motion: the response came after it.
  double ah = ball().hspeed(), av = ball().vspeed(), bh = black->hspeed(), bv = black->vspeed();
  // A zero dot product means the two velocities are at right angles.
  EXPECT_NEAR(ah * bh + av * bv, 0, 1e-6);
  double sum = std::hypot(ah + bh, av + bv);
  // Contact comes after about 28 frames, when friction has brought 12 down to about 6.4, so 5
  // leaves some room.
  EXPECT_GT(sum, 5);
  // The y axis points down, so atan2(-1, 0) is straight up, the striker's direction before
  // contact.
  EXPECT_NEAR(std::atan2(av + bv, ah + bh), std::atan2(-1, 0), 1e-6);
}

TEST_F(BlackBallTest, TheAttemptFailsOnlyWhenBothRest) {
  black->setDirection(0);
  black->setSpeed(10);
  shootUp(0);
  EXPECT_EQ(control().flagOutcome, Outcome::pending) << "the black ball still rolls";
  // At 0.2 a frame, a speed of 10 needs 50 frames to run out.
  frames(60);
  EXPECT_EQ(black->speed(), 0);
  EXPECT_EQ(control().flagOutcome, Outcome::failure);
}

TEST_F(BlackBallTest, OnlyTheBlackBallsFlagTouchCounts) {
  Flag& flag = *w.first<Flag>();
  flag.x = ball().x;
  flag.y = ball().y;
  // The striker lies on the flag for two frames and must neither win nor mark itself as handled.
  frames(2);
  EXPECT_EQ(control().flagOutcome, Outcome::pending);
  EXPECT_FALSE(ball().flagHandled);
  flag.x = black->x;
  flag.y = black->y;
  frames(2);
  EXPECT_EQ(control().flagOutcome, Outcome::success);
  EXPECT_TRUE(black->flagHandled);
}

TEST_F(BlackBallTest, TwoTicksAFrameOfContact) {
  black->x = ball().x + 50;
  black->y = ball().y;
  sounds();
  frames(1);
  std::vector<std::string> heard = sounds();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "tiktik"), 2);
  // The balls start 50 px apart and are pushed to 63, twice the radius of 31.5, though neither was
  // moving.
  EXPECT_NEAR(pointDistance(ball().x, ball().y, black->x, black->y), 63, 1e-9);
  EXPECT_EQ(ball().speed(), 0);
  EXPECT_EQ(black->speed(), 0);
}

// The response on its own, with the figures worked out by hand.
struct Ball : Instance {};

class ResponseTest : public LevelTest {
 protected:
  // Plain members that the world does not hold, so no frame moves them and the results come from
  // the direct calls alone.
  Ball a, b;
  void SetUp() override { a.sprite = b.sprite = w.sprite("spr_ball1"); }
};

// The order is a.x, a.y, b.x, b.y, with the gap to 63 measured anew each time. For (30, 40) the
// distance is 50, so a.x moves by 13 * 0.6 = 7.80; the distance is then 55.04 and a.y moves by
// 5.79, and so on. At 63.5 the gap is negative and a is drawn 0.5 closer. Coinciding centres
// separate along x.
TEST_F(ResponseTest, MoveSeparatesOneCoordinateAtATime) {
  struct Case {
    double bx, by, ax, ay, bx2, by2;
  } cases[] = {{30, 40, -7.80, -5.79, 32.31, 41.60},
               {60, 0, -3, 0, 60, 0},
               {63.5, 0, 0.5, 0, 63.5, 0},
               {0, 0, -63, 0, 0, 0}};
  for (const Case& c : cases) {
    a.x = a.y = 0;
    b.x = c.bx;
    b.y = c.by;
    move(a, b);
    EXPECT_NEAR(a.x, c.ax, 0.01);
    EXPECT_NEAR(a.y, c.ay, 0.01);
    EXPECT_NEAR(b.x, c.bx2, 0.01);
    EXPECT_NEAR(b.y, c.by2, 0.01);
  }
}

// The balls are separated first, and the velocities use the new line of centres, about (0.987,
// 0.159). Of the speed 10, 9.87 lies along it and passes to b as (9.75, 1.57); a keeps the rest,
// (0.25, -1.57). The line before separation would give b about (9.73, 1.62), outside the
// tolerance.
TEST_F(ResponseTest, BounceGlancingExample) {
  a.x = a.y = 0;
  a.setVelocity(10, 0);
  b.x = 60;
  b.y = 10;
  bounce(a, b, 1, 1);
  EXPECT_NEAR(a.x, -2.14, 0.01);
  EXPECT_NEAR(a.y, -0.01, 0.01);
  EXPECT_NEAR(b.x, 60.06, 0.01);
  EXPECT_NEAR(b.y, 10.00, 0.01);
  EXPECT_NEAR(a.hspeed(), 0.25, 0.01);
  EXPECT_NEAR(a.vspeed(), -1.57, 0.01);
  EXPECT_NEAR(b.hspeed(), 9.75, 0.01);
  EXPECT_NEAR(b.vspeed(), 1.57, 0.01);
}

// With nothing to exchange, the velocities must stay exactly zero while the overlap is still
// resolved.
TEST_F(ResponseTest, BallsAtRestOnlySeparate) {
  a.x = a.y = 0;
  b.x = 20;
  b.y = 5;
  bounce(a, b, 1, 1);
  EXPECT_EQ(a.speed(), 0);
  EXPECT_EQ(b.speed(), 0);
  EXPECT_NEAR(pointDistance(a.x, a.y, b.x, b.y), 63, 1.5);
}

}  // namespace
}  // namespace flagshot

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime_fixture.h"

namespace flagshot::runtime_test {
namespace {

using RuntimeMotion = RuntimeTest;

TEST_F(RuntimeMotion, SpeedAndDirectionAreTheOtherViewOfHspeedAndVspeed) {
  struct Case {
    double h, v, speed, direction;
  };
  const Case cases[] = {
      {3, 0, 3, 0},   {0, -4, 4, 90},           {-2, 0, 2, 180},
      {0, 5, 5, 270}, {3, -4, 5, 53.130102354}, {-1, 1, std::sqrt(2.0), 225},
      {0, 0, 0, 0},  // a zero vector points at 0 whatever it pointed at before
  };
  World& w = makeWorld();
  Alpha& a = w.create<Alpha>(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ", " + std::to_string(c.v));
    a.setDirection(135);
    a.setVelocity(c.h, c.v);
    EXPECT_NEAR(a.speed(), c.speed, 1e-9);
    EXPECT_NEAR(a.direction(), c.direction, 1e-9);
    EXPECT_NEAR(a.hspeed(), c.h, 1e-12);
    EXPECT_NEAR(a.vspeed(), c.v, 1e-12);
  }
  // One component at a time keeps the other; axis directions stay exact.
  a.setVelocity(0, 0);
  a.setHspeed(-6);
  a.setVspeed(8);
  EXPECT_EQ(a.speed(), 10);
  a.setSpeed(2);
  a.setDirection(90 + 360);
  EXPECT_EQ(a.hspeed(), 0);
  EXPECT_EQ(a.vspeed(), -2);
  // A zero speed keeps the direction.
  a.setSpeed(0);
  EXPECT_EQ(a.direction(), 90);
}

TEST_F(RuntimeMotion, FrictionBringsSpeedToExactlyZeroFromEitherSide) {
  struct Case {
    double speed, friction;
    std::vector<double> speeds;  // after each frame
  };
  const Case cases[] = {
      {1, 0.3, {0.7, 0.4, 0.1, 0, 0}},
      {-1, 0.3, {-0.7, -0.4, -0.1, 0, 0}},
      {0.5, 0.5, {0, 0}},
      {0.1 + 0.2, 0.1, {0.2, 0.1, 0}},  // 0.30000000000000004 lands on zero, not a crumb
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    World& w = makeWorld();
    Alpha& a = w.create<Alpha>(100, 100);
    a.setDirection(30);
    a.setSpeed(c.speed);
    a.friction = c.friction;
    for (double expected : c.speeds) {
      w.runFrame();
      if (expected == 0) {
        EXPECT_EQ(a.speed(), 0);
      } else {
        EXPECT_NEAR(a.speed(), expected, 1e-12);
      }
    }
    EXPECT_EQ(a.direction(), 30);
  }
}

TEST_F(RuntimeMotion, NegativeSpeedMovesAgainstTheDirectionAndKeepsIt) {
  World& w = makeWorld();
  Alpha& a = w.create<Alpha>(100, 100);
  a.setDirection(90);
  a.setSpeed(-3);
  w.runFrame();
  w.runFrame();
  EXPECT_EQ(a.x, 100);
  EXPECT_EQ(a.y, 106);  // 90 is up; backwards is down
  EXPECT_EQ(a.direction(), 90);
  EXPECT_EQ(a.speed(), -3);
}

TEST_F(RuntimeMotion, SweptBallWithFrictionTravels87PxIn30FramesThenRests) {
  World& w = makeWorld();
  w.create<Wall>(100, 1500);  // far away: the ball's move is swept but meets nothing
  Ball& ball = w.create<Ball>(300, 900);
  ball.setDirection(30);
  ball.setSpeed(6);
  ball.friction = 0.2;
  frames(30);
  EXPECT_EQ(ball.speed(), 0);
  EXPECT_NEAR(pointDistance(300, 900, ball.x, ball.y), 87, 1e-9);
  EXPECT_NEAR(pointDirection(300, 900, ball.x, ball.y), 30, 1e-9);
  double x = ball.x, y = ball.y;
  frames(10);
  EXPECT_EQ(ball.x, x);
  EXPECT_EQ(ball.y, y);
  EXPECT_TRUE(ball.hits.empty());
}

// The wall lies across the ball's way at every angle: 8 px thick, rotated with the angle, its
// middle 100 px ahead of the ball. One frame's move is 60 px, so an unswept move would land the
// centre past the middle of the wall in the second frame and push the ball out beyond it.
TEST_F(RuntimeMotion, FastBallNeverCrossesAThinWallAtAnyAngle) {
  constexpr double kStartX = 480, kStartY = 850, kDistance = 100;
  constexpr double kFarthest = kDistance - kWallThickness / 2 - kBallRadius;
  for (int angle = 0; angle < 360; ++angle) {
    SCOPED_TRACE("angle " + std::to_string(angle));
    World& w = makeWorld();
    Vec2 ahead{degCos(angle), -degSin(angle)};
    Vec2 at = Vec2{kStartX, kStartY} + ahead * kDistance;
    Wall& wall = w.create<Wall>(at.x, at.y);
    wall.angle = angle;
    Ball& ball = w.create<Ball>(kStartX, kStartY);
    ball.setDirection(angle);
    ball.setSpeed(60);
    for (int f = 0; f < 6; ++f) {
      w.runFrame();
      ASSERT_LE(dot(Vec2{ball.x - kStartX, ball.y - kStartY}, ahead), kFarthest + 1e-9);
      ASSERT_FALSE(w.touching(ball, wall));
    }
    EXPECT_EQ(ball.hits.size(), 1u);
    EXPECT_LT(dot(Vec2{ball.x - kStartX, ball.y - kStartY}, ahead), -100);  // on its way back
  }
}

TEST_F(RuntimeMotion, NonSolidCrossedInOneMoveCountsAsTouchedThatFrame) {
  World& w = makeWorld();
  Flag& flag = w.create<Flag>(375, 850);
  Ball& ball = w.create<Ball>(300, 850);
  ball.setSpeed(150);  // starts and ends 75 px from the flag, clear of it both times
  w.runFrame();
  EXPECT_EQ(ball.x, 450);  // not stopped by it
  EXPECT_FALSE(w.touching(ball, flag));
  ASSERT_EQ(ball.hits.size(), 1u);
  EXPECT_EQ(ball.hits[0].frame, 0);
  EXPECT_EQ(ball.hits[0].other, flag.id());
  w.runFrame();
  EXPECT_EQ(ball.hits.size(), 1u);
}

}  // namespace
}  // namespace flagshot::runtime_test

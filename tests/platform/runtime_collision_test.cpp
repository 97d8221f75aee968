#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "runtime_fixture.h"

namespace flagshot::runtime_test {
namespace {

using RuntimeCollision = RuntimeTest;

// An upright wall at x 500: its left face is at x 496, a ball rests against it at x 464.5.
constexpr double kWallX = 500, kRestX = 496 - kBallRadius;

TEST_F(RuntimeCollision, TouchingMeansPositiveOverlap) {
  struct Case {
    KindId other;
    double otherX, ballX;
    bool touching;
  };
  const Case cases[] = {
      {kindId<Wall>(), kWallX, kRestX, false},  // exactly against it
      {kindId<Wall>(), kWallX, kRestX + 0.01, true},
      {kindId<Wall>(), kWallX, kRestX - 0.01, false},
      {kindId<Ball>(), 600, 600 - 2 * kBallRadius, false},  // two balls 63 apart
      {kindId<Ball>(), 600, 600 - 2 * kBallRadius + 0.01, true},
  };
  World& w = makeWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ballX);
    Instance& other = w.create(c.other, c.otherX, 850);
    Ball& ball = w.create<Ball>(c.ballX, 850);
    EXPECT_EQ(w.touching(ball, other), c.touching);
    EXPECT_EQ(w.touching(other, ball), c.touching);
    w.destroy(other);
    w.destroy(ball);
  }
}

TEST_F(RuntimeCollision, PreciseReboundMirrorsAboutTheNearestFeatureAndLeavesTheBallOutside) {
  struct Case {
    const char* what;
    KindId solid;
    double solidX, solidY, solidAngle;
    double ballX, ballY;
    double in, out;  // directions
    double normal;   // direction the ball is pushed out along
  };
  const double r = kBallRadius;
  const Vec2 slabUp{degCos(120), -degSin(120)};  // the top face's normal at angle 30
  const Vec2 slabBall = Vec2{480, 850} + slabUp * (20 + r - 2);
  const double d = (r - 2) / std::sqrt(2.0);
  const Case cases[] = {
      {"face", kindId<Wall>(), kWallX, 850, 0, 470, 850, 30, 150, 180},
      // The wall's top left corner is at (496, 594); the centre is 28.3 from it.
      {"corner", kindId<Wall>(), kWallX, 850, 0, 476, 574, 0, 90, 135},
      {"rotated rectangle", kindId<Slab>(), 480, 850, 30, slabBall.x, slabBall.y, 270, 150, 120},
      {"convex polygon", kindId<Gem>(), 480, 850, 0, 480 + d, 850 + d, 180, 270, 315},
  };
  World& w = makeWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Instance& solid = w.create(c.solid, c.solidX, c.solidY);
    solid.angle = c.solidAngle;
    Ball& ball = w.create<Ball>(c.ballX, c.ballY);
    ball.setDirection(c.in);
    ball.setSpeed(5);
    ASSERT_TRUE(w.touching(ball, solid));
    w.rebound(ball, solid);
    EXPECT_NEAR(ball.direction(), c.out, 1e-9);
    EXPECT_EQ(ball.speed(), 5);  // speed is the handler's business
    EXPECT_NEAR(pointDirection(c.ballX, c.ballY, ball.x, ball.y), c.normal, 1e-6);
    EXPECT_FALSE(w.touching(ball, solid));
    EXPECT_NEAR(circleContact({ball.x, ball.y}, r, solid.shape()).depth, 0, 1e-9);
    w.destroy(solid);
    w.destroy(ball);
  }
}

// The handler rebounds and takes 2 off a positive speed; friction 0.2 brings it to rest.
TEST_F(RuntimeCollision, SlowBallReboundsToANegativeSpeedAndComesToRestClear) {
  World& w = makeWorld();
  Wall& wall = w.create<Wall>(kWallX, 850);
  Ball& ball = w.create<Ball>(kRestX - 1, 850);
  ball.loss = 2;
  ball.friction = 0.2;
  ball.setSpeed(1.7);  // 1.5 after this frame's friction, reaching 0.5 into the wall
  struct After {
    double speed, direction, x;
  };
  const After frames[] = {
      {-0.5, 180, kRestX},      // rebounds, 1.5 - 2
      {-0.3, 0, kRestX},        // backwards along 180 is into the wall again: rebounds
      {-0.1, 0, kRestX - 0.1},  // backwards along 0 is away from it
      {0, 0, kRestX - 0.1},
  };
  for (const After& f : frames) {
    SCOPED_TRACE(f.speed);
    w.runFrame();
    EXPECT_NEAR(ball.speed(), f.speed, 1e-9);
    EXPECT_NEAR(ball.direction(), f.direction, 1e-9);
    EXPECT_NEAR(ball.x, f.x, 1e-9);
    EXPECT_FALSE(w.touching(ball, wall));
  }
  EXPECT_EQ(ball.speed(), 0);
  ASSERT_EQ(ball.hits.size(), 2u);
  EXPECT_EQ(ball.hits[1].frame, 1);
}

TEST_F(RuntimeCollision, PiecePushedClearByAnEarlierReboundIsNotTouched) {
  World& w = makeWorld();
  // Two upright pieces of one wall, overlapping a little at y 1100..1106.
  Wall& upper = w.create<Wall>(kWallX, 850);
  Wall& lower = w.create<Wall>(kWallX, 1356);
  Ball& ball = w.create<Ball>(kRestX + 0.5, 1106);
  ASSERT_TRUE(w.touching(ball, upper));
  ASSERT_TRUE(w.touching(ball, lower));
  ball.x -= 3;
  ball.setSpeed(3);
  w.runFrame();
  ASSERT_EQ(ball.hits.size(), 1u);
  EXPECT_EQ(ball.hits[0].other, upper.id());
  EXPECT_EQ(ball.direction(), 180);  // mirrored once, not back again
  EXPECT_NEAR(ball.x, kRestX, 1e-9);
}

TEST_F(RuntimeCollision, PointHitsFollowRotationAndScale) {
  struct Case {
    KindId kind;
    double angle, xscale, yscale;
    double x, y;  // relative to the instance at (480, 850)
    bool inside;
  };
  // At 90 degrees the 200 x 40 slab, halved along its length, stands 100 tall and 40 wide.
  const double c45 = degCos(45), s45 = degSin(45);
  auto at45 = [&](double along, double across) {
    return std::pair{along * c45 + across * s45, -along * s45 + across * c45};
  };
  const auto [in1x, in1y] = at45(99, 39);
  const auto [out1x, out1y] = at45(101, 0);
  const auto [out2x, out2y] = at45(0, 41);
  const Case cases[] = {
      {kindId<Slab>(), 90, 0.5, 1, 0, -48, true},
      {kindId<Slab>(), 90, 0.5, 1, 0, -52, false},
      {kindId<Slab>(), 90, 0.5, 1, 18, 0, true},
      {kindId<Slab>(), 90, 0.5, 1, 22, 0, false},
      {kindId<Slab>(), 45, 1, 2, in1x, in1y, true},
      {kindId<Slab>(), 45, 1, 2, out1x, out1y, false},
      {kindId<Slab>(), 45, 1, 2, out2x, out2y, false},
      {kindId<Ball>(), 0, 2, 2, 62, 0, true},
      {kindId<Ball>(), 0, 2, 2, 0, -64, false},
      // Turned half round, the triangle's long side faces up and left.
      {kindId<Gem>(), 180, 1, 1, 40, 40, true},
      {kindId<Gem>(), 180, 1, 1, -40, -40, false},
  };
  World& w = makeWorld();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.angle) + " at " + std::to_string(c.x) + ", " +
                 std::to_string(c.y));
    Instance& i = w.create(c.kind, 480, 850);
    i.angle = c.angle;
    i.xscale = c.xscale;
    i.yscale = c.yscale;
    EXPECT_EQ(w.pointOn(i, 480 + c.x, 850 + c.y), c.inside);
    w.destroy(i);
  }
}

// A slanted bar on a path sweeps along a floor and wedges the ball against it: each push off
// the bar sinks the ball into the floor, and pushing it straight out of one only sinks it into
// the other.
TEST_F(RuntimeCollision, NoBallEndsAFrameInsideASolidWhenAMovingSolidPinsIt) {
  struct Case {
    double slope, pushSpeed, ballSpeed, ballDirection;
  };
  const Case cases[] = {{-30, 2, 0, 0}, {-45, 2, 0, 0}, {-45, 6, 0, 0},   {-60, 6, 0, 0},
                        {-80, 2, 0, 0}, {-80, 6, 0, 0}, {-45, 6, 3, 180}, {-60, 2, 5, 200}};
  constexpr double kRestY = 896 - kBallRadius;  // on the floor
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.slope) + " at " + std::to_string(c.pushSpeed));
    World& w = makeWorld();
    Wall& floor = w.create<Wall>(480, 900);
    floor.angle = 90;
    floor.yscale = 4;
    Ball& ball = w.create<Ball>(480, kRestY);
    ball.setDirection(c.ballDirection);
    ball.setSpeed(c.ballSpeed);
    const Vec2 out{degCos(c.slope), -degSin(c.slope)};  // the bar's face towards the ball
    const Vec2 from = Vec2{ball.x, ball.y} - out * (kBallRadius + 10 + kWallThickness / 2);
    game_.paths.add(Path("sweep", {from, from + Vec2{300, 0}}, false));
    Pusher& bar = w.create<Pusher>(from.x, from.y);
    bar.angle = c.slope;
    bar.startPath(*w.path("sweep"), c.pushSpeed, PathEnd::stop, false);
    for (int f = 0; f < 60; ++f) {
      w.runFrame();
      ASSERT_FALSE(w.touching(ball, floor)) << "frame " << f;
      ASSERT_FALSE(w.touching(ball, bar)) << "frame " << f;
      ASSERT_LE(ball.y, kRestY + 1e-9) << "frame " << f;
      ASSERT_GE(dot(Vec2{ball.x - bar.x, ball.y - bar.y}, out),
                kWallThickness / 2 + kBallRadius - 1e-9)
          << "frame " << f;
    }
    EXPECT_FALSE(ball.hits.empty());
  }
}

// A bar on a path closes the gap between it and a wall to less than the ball's width, with the
// ball resting in it: the overlap cannot be resolved where it stands, and the ball must not end
// a frame inside either solid, nor be sent through the wall.
TEST_F(RuntimeCollision, ABallInAGapThatClosesNarrowerThanItselfSlipsOutOnItsOwnSide) {
  for (double closeTo : {40.0, 50.0, 54.0}) {  // the gap's last width, a ball is 63 across
    SCOPED_TRACE(closeTo);
    World& w = makeWorld();
    Wall& wall = w.create<Wall>(400, 900);  // upright, its face towards the bar at x 404
    wall.yscale = 6;
    const double face = 400 + kWallThickness / 2;
    Ball& ball = w.create<Ball>(face + kBallRadius + 1, 900);
    const double barFrom = face + 2 * kBallRadius + 30 + kWallThickness / 2;
    const double barTo = face + closeTo + kWallThickness / 2;
    game_.paths.add(Path("close", {{barFrom, 900}, {barTo, 900}, {barFrom, 900}}, false));
    Pusher& bar = w.create<Pusher>(barFrom, 900);
    bar.yscale = 6;
    bar.startPath(*w.path("close"), 4, PathEnd::continue_, false);
    for (int f = 0; f < 120; ++f) {
      w.runFrame();
      ASSERT_FALSE(w.touching(ball, wall)) << "frame " << f;
      ASSERT_FALSE(w.touching(ball, bar)) << "frame " << f;
      ASSERT_GT(ball.x, face) << "frame " << f << ": through the wall";
    }
  }
}

}  // namespace
}  // namespace flagshot::runtime_test

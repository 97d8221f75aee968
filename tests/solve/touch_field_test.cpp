// Where a finger can touch, seen from the cue: the field ends at the room's edges, the
// banner and the slider, and the arc a finger sweeps at its reach is tried pixel by pixel.
#include "apps/flagshot-solve/touch_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace flagshot {
namespace {

constexpr double kKnobAt = 1283;

// A level-sized room, the cue low in the middle, a slider board at the left foot and its knob.
TouchField field() {
  Shape board{{ConvexPart::box(40, 1280, 88, 1558)}};
  Shape knob{{ConvexPart::box(20, kKnobAt - 15, 108, kKnobAt + 15)}};
  return TouchField({480, 1400}, 960, 1704, 1615, {board}, knob, kKnobAt);
}

TEST(TouchField, TheBannerTheSliderAndTheRoomsEdgesTakeNoShot) {
  struct Case {
    int x, y;
    bool touchable;
  } cases[] = {
      {500, 1614, true}, {500, 1615, false},  // the banner's top row
      {0, 0, true},      {959, 0, true},     {-1, 500, false},
      {960, 500, false}, {500, -1, false},   {60, 1400, false},  // the board
      {60, 1275, false},                                         // the knob, above the board's top
      {20, 1400, true},                                          // beside the board
  };
  TouchField f = field();
  for (const Case& c : cases) EXPECT_EQ(f.touchable({c.x, c.y}), c.touchable) << c.x << "," << c.y;
  // The knob takes no shot where it stands, and frees its old place when it moves.
  TouchField lower = f.withKnobAt(1500);
  EXPECT_TRUE(lower.touchable({60, 1275}));
  EXPECT_FALSE(lower.touchable({100, 1495}));
}

TEST(TouchField, TheReachEndsAtTheLastPixelAFingerCanTouch) {
  struct Case {
    double direction, reach;
  } cases[] = {
      {90, 1400},                              // up to the top row
      {270, 214.75},                           // down to the banner: the row above it is the last
      {0, 479.75},                             // right to the last column
      {180, 480},                              // left, past the slider's board to the room's edge
      {200, 480 / std::cos(20 * M_PI / 180)},  // down and left, to the edge below the board
  };
  TouchField f = field();
  for (const Case& c : cases) {
    double r = f.longestReach(c.direction);
    EXPECT_NEAR(r, c.reach, 0.5) << c.direction;
    EXPECT_TRUE(f.arcPoint(c.direction, r)) << c.direction;
  }
}

TEST(TouchField, AnArcGivesEveryPixelItPassesOnceAndStepsOverNone) {
  TouchField f = field();
  const double reach = 900;
  std::set<std::pair<int, int>> seen;
  for (int side : {-1, 1}) {
    ArcWalk walk(f, 90, reach, side, 30);
    std::optional<Pixel> last;
    int count = 0;
    while (std::optional<Pixel> p = walk.next()) {
      ++count;
      EXPECT_NEAR(f.distance(*p), reach, 1.5);
      if (last) {
        EXPECT_EQ(std::max(std::abs(p->x - last->x), std::abs(p->y - last->y)), 1)
            << "from " << last->x << "," << last->y << " to " << p->x << "," << p->y;
        double turn = side * (f.direction(*p) - f.direction(*last));
        EXPECT_GT(turn, 0) << "the walk goes back";
      }
      if (side == 1 && count == 1) continue;  // both walks start at the line's own pixel
      EXPECT_TRUE(seen.insert({p->x, p->y}).second) << p->x << "," << p->y << " twice";
      last = p;
    }
    // 30 degrees of arc at 900 px is 471 px long.
    EXPECT_GT(count, 471);
  }
}

TEST(TouchField, AnArcThatLeavesTheFieldFollowsItsEdgeThenEndsAtTheSlider) {
  TouchField f = field();
  // At 500 px the arc below the cue's level runs into the banner: its points stay on the
  // banner's top row, until they reach the board.
  ArcWalk walk(f, 200, 500, -1, 120);
  std::optional<Pixel> last;
  while (std::optional<Pixel> p = walk.next()) {
    EXPECT_TRUE(f.touchable(*p));
    last = p;
  }
  ASSERT_TRUE(last);
  EXPECT_LT(f.direction(*last), 200) << "the walk went clockwise";
}

TEST(TouchField, ABlindShotMayLetGoOnTheBannerButNotOnTheSlider) {
  TouchField f = field();
  std::optional<Pixel> down = f.blindPoint(270);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->y, 1703);
  for (double d = 180; d < 270; d += 0.5) {
    std::optional<Pixel> p = f.blindPoint(d);
    ASSERT_TRUE(p) << d;
    EXPECT_TRUE(p->y >= 1615 || f.touchable(*p)) << "let go on the slider at " << d;
  }
}

}  // namespace
}  // namespace flagshot

// The tolerances around a winning shot: every touch point of the finger's arc is tried, so a
// losing sliver inside a window splits it, and the run's ends are where the game itself
// turns from winning to losing.
#include "apps/flagshot-solve/tolerance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "apps/flagshot-solve/solver.h"
#include "tests/solve/sim_replay.h"

namespace flagshot {
namespace {

// An open room with the cue low in the middle: a finger reaches 1400 px straight up.
LevelSetup openRoom(std::vector<double> cycles = {}) {
  Shape board{{ConvexPart::box(40, 1280, 88, 1558)}};
  Shape knob{{ConvexPart::box(20, 1268, 108, 1298)}};
  return {1, TouchField({480, 1400}, 960, 1704, 1615, {board}, knob, 1283), std::move(cycles)};
}

// A stand-in game: a shot wins when its direction, knob and release lie in these ranges.
struct Window {
  double fromDegrees, toDegrees;
  double sliverFrom = 0, sliverTo = 0;  // a losing sliver inside, in degrees
  double knobFrom = 1281, knobTo = 1556;
  int releaseFrom = 0, releaseTo = 0;
};

ShotPlayer standIn(const LevelSetup& setup, const Window& w) {
  return [&setup, w](const std::vector<Shot>& shots) {
    std::vector<ShotOutcome> out;
    for (const Shot& s : shots) {
      double d = setup.field.direction({s.aimX, s.aimY});
      bool aim = d >= w.fromDegrees && d < w.toDegrees && !(d >= w.sliverFrom && d < w.sliverTo);
      bool power = s.knobY >= w.knobFrom && s.knobY <= w.knobTo;
      bool release = s.releaseFrame >= w.releaseFrom && s.releaseFrame <= w.releaseTo;
      out.push_back({aim && power && release, 1});
    }
    return out;
  };
}

Shot aimedAt(const LevelSetup& setup, double degrees, double knob, int release = 0) {
  double reach = setup.field.longestReach(degrees);
  Pixel p = *setup.field.arcPoint(degrees, reach * 0.5);
  return {knob, p.x, p.y, release};
}

TEST(Tolerance, TheAimWindowIsTheRunOfWinningTouchPointsAtTheFingersReach) {
  struct Case {
    const char* name;
    Window window;
    double shotAt;
    double aimDegrees;  // expected, to a pixel of the arc
  } cases[] = {
      {"a clean five degrees", {85, 90}, 87, 5},
      {"a sliver splits it, the side of the shot counts", {85, 90, 86, 86.06}, 87, 3.94},
      {"the other side of the sliver", {85, 90, 86, 86.06}, 85.5, 1},
      {"a window that a pixel of the arc covers", {87, 87.05}, 87.02, 0},
  };
  LevelSetup setup = openRoom();
  const double pixel = 180 / std::numbers::pi / 1400;  // degrees between two arc pixels
  for (const Case& c : cases) {
    Tolerance t;
    measureAim(setup, aimedAt(setup, c.shotAt, 1300), standIn(setup, c.window), 8, t);
    EXPECT_NEAR(t.reach, 1400 / std::sin(c.shotAt * std::numbers::pi / 180), 0.5) << c.name;
    EXPECT_NEAR(t.aimDegrees, c.aimDegrees, 2 * pixel) << c.name;
    EXPECT_NEAR(t.fingerMm, t.aimDegrees * std::numbers::pi / 180 * t.reach * 65 / 960, 1e-9)
        << c.name;
    // Both ends win and lie inside the window.
    for (Pixel end : {t.aimLow, t.aimHigh}) {
      double d = setup.field.direction(end);
      EXPECT_TRUE(d >= c.window.fromDegrees && d < c.window.toDegrees) << c.name << " " << d;
    }
  }
}

TEST(Tolerance, AShotOffTheWinningLineAtTheFingersReachHasNoAimWindow) {
  LevelSetup setup = openRoom();
  Tolerance t;
  // Near the cue the touch point wins, but at the finger's reach the line lies outside.
  measureAim(setup, aimedAt(setup, 87, 1300), standIn(setup, {88, 89}), 8, t);
  EXPECT_EQ(t.aimDegrees, 0);
  EXPECT_EQ(t.fingerMm, 0);
}

TEST(Tolerance, PowerAndReleaseRunsCountHalfPixelsOfKnobAndWholeFrames) {
  LevelSetup setup = openRoom({60});
  Window w{80, 100};
  w.knobFrom = 1300;
  w.knobTo = 1340;
  w.releaseFrom = 10;
  w.releaseTo = 20;
  Tolerance t = measureTolerance(setup, aimedAt(setup, 90, 1320, 15), standIn(setup, w), 8);
  EXPECT_NEAR(t.powerPoints, 40 / 2.75, 1e-9);
  EXPECT_EQ(t.releaseFrames, 11);
}

// The game's own word on the ends of the designed shots' aim windows: each end wins in
// flagshot-sim, and the next touch point of the arc beyond it loses.
class AimWindowEnds : public ::testing::TestWithParam<int> {};

TEST_P(AimWindowEnds, WinInsideAndLoseJustOutsideWhenReplayed) {
  int level = GetParam();
  std::optional<Shot> shot = designedShot(level);
  ASSERT_TRUE(shot);
  std::optional<LevelSetup> setup = probeLevel(level);
  ASSERT_TRUE(setup);
  int threads = availableCpus();
  Tolerance t;
  measureAim(*setup, *shot, gamePlayer(level, threads), 2 * threads, t);
  ASSERT_GT(t.aimDegrees, 0);
  TouchField field = setup->field.withKnobAt(shot->knobY);
  for (auto [end, side] : {std::pair{t.aimLow, -1}, std::pair{t.aimHigh, 1}}) {
    Shot inside = *shot;
    inside.aimX = end.x;
    inside.aimY = end.y;
    EXPECT_TRUE(replayWins(level, inside)) << end.x << "," << end.y;
    // The first touch point of the arc past the end, on the end's side.
    ArcWalk walk(field, field.direction(end), t.reach, side, 1);
    std::optional<Pixel> beyond;
    while ((beyond = walk.next()))
      if (side * (field.direction(*beyond) - field.direction(end)) > 0) break;
    if (!beyond) continue;  // the run ended at the field's edge
    Shot outside = *shot;
    outside.aimX = beyond->x;
    outside.aimY = beyond->y;
    EXPECT_FALSE(replayWins(level, outside)) << beyond->x << "," << beyond->y;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, AimWindowEnds, ::testing::Values(1, 3, 46, 71),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace flagshot

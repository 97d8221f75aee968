/*
 * Starts an instance on a path and compares its position after chosen numbers of frames with
 * points worked out from speed times frames. The table covers relative and absolute placement,
 * open and closed paths, and the continue and stop end actions; a second test ends a path midway.
 * Placement happens in startPath itself, so a position can be checked before a frame has run.
 */
#include <string>
#include <vector>

#include "runtime_fixture.h"

namespace flagshot::runtime_test {
namespace {

using RuntimePaths = RuntimeTest;

// "line" runs (200, 400) -> (300, 400) -> (300, 450), 150 long; "square" is a closed 40 px
// square from (0, 0), 160 long.
TEST_F(RuntimePaths, FollowingAtSpeedWithEachPlacementAndEndAction) {
  // Frames count from startPath, 0 being the state before one has run. They must ascend within a
  // case, since the loop runs only the difference from the checkpoint before.
  struct Checkpoint {
    int frame;
    double x, y;
  };
  struct Case {
    const char* what;
    const char* path;
    double speed;
    PathEnd end;
    bool relative;
    double startX, startY;
    std::vector<Checkpoint> checkpoints;
    bool followingAtEnd;
  };
  // At 40 a frame, frame 4 is 160 along a path of 150: continue goes 10 past the end (300, 450) to
  // (310, 450), while stop holds the last point. Absolute placement ignores the start (700, 700)
  // and applies to the first pass only: at 50 a frame, frame 4 is at (350, 450), not back near
  // (200, 400).
  const Case cases[] = {
      {"open, relative, continue: each pass starts where the last ended",
       "line",
       10,
       PathEnd::continue_,
       true,
       300,
       300,
       {{0, 300, 300},
        {5, 350, 300},
        {12, 400, 320},
        {15, 400, 350},
        {27, 500, 370},
        {30, 500, 400}},
       true},
      {"open, continue, with the leftover carried into the next pass",
       "line",
       40,
       PathEnd::continue_,
       true,
       200,
       400,
       {{3, 300, 420}, {4, 310, 450}},
       true},
      {"closed, relative, continue: repeats in place",
       "square",
       10,
       PathEnd::continue_,
       true,
       300,
       300,
       {{4, 340, 300}, {8, 340, 340}, {16, 300, 300}, {20, 340, 300}, {160, 300, 300}},
       true},
      {"open, absolute, continue",
       "line",
       50,
       PathEnd::continue_,
       false,
       700,
       700,
       {{0, 200, 400}, {3, 300, 450}, {4, 350, 450}},
       true},
      {"open, absolute, stop: stands at the last point",
       "line",
       40,
       PathEnd::stop,
       false,
       700,
       700,
       {{0, 200, 400}, {1, 240, 400}, {3, 300, 420}, {4, 300, 450}, {10, 300, 450}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World& w = makeWorld();
    Alpha& a = w.create<Alpha>(c.startX, c.startY);
    const Path* path = w.path(c.path);
    ASSERT_NE(path, nullptr);
    a.startPath(*path, c.speed, c.end, c.relative);
    int frame = 0;
    for (const Checkpoint& at : c.checkpoints) {
      frames(at.frame - frame);
      frame = at.frame;
      EXPECT_NEAR(a.x, at.x, 1e-9) << "frame " << at.frame;
      EXPECT_NEAR(a.y, at.y, 1e-9) << "frame " << at.frame;
    }
    EXPECT_EQ(a.path() != nullptr, c.followingAtEnd);
  }
}

TEST_F(RuntimePaths, EndingAPathLeavesTheInstanceWhereItIs) {
  World& w = makeWorld();
  Alpha& a = w.create<Alpha>(300, 300);
  a.startPath(*w.path("line"), 10, PathEnd::continue_, true);
  // Three frames at 10 bring x from 300 to 330; the five frames after endPath must add nothing.
  frames(3);
  a.endPath();
  frames(5);
  EXPECT_EQ(a.path(), nullptr);
  EXPECT_NEAR(a.x, 330, 1e-9);
  EXPECT_NEAR(a.y, 300, 1e-9);
  EXPECT_EQ(w.path("nowhere"), nullptr);
}

}  // namespace
}  // namespace flagshot::runtime_test

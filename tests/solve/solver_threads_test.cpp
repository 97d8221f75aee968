// The search runs worlds side by side on threads: the same answer as on one thread. The
// ThreadSanitizer build runs this to find any state the threads share.
#include <gtest/gtest.h>

#include "apps/flagshot-solve/solver.h"

namespace flagshot {
namespace {

TEST(SolverThreads, FourThreadsFindWhatOneFinds) {
  SolveOptions one{1, true}, four{4, true};
  LevelReport a = solveLevel(1, one);
  LevelReport b = solveLevel(1, four);
  ASSERT_TRUE(a.best);
  ASSERT_TRUE(b.best);
  EXPECT_EQ(a.tried, b.tried);
  EXPECT_EQ(a.wins, b.wins);
  EXPECT_EQ(a.best->aimX, b.best->aimX);
  EXPECT_EQ(a.best->aimY, b.best->aimY);
  EXPECT_EQ(a.best->knobY, b.best->knobY);
  EXPECT_EQ(a.best->releaseFrame, b.best->releaseFrame);
  EXPECT_EQ(a.tolerance.aimDegrees, b.tolerance.aimDegrees);
}

}  // namespace
}  // namespace flagshot

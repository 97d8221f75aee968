// The search and the luck run worlds side by side on threads: the same answer as on one
// thread. The ThreadSanitizer build runs this to find any state the threads share.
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
  EXPECT_EQ(a.best->shot, b.best->shot);
  EXPECT_EQ(a.best->tolerance.aimDegrees, b.best->tolerance.aimDegrees);
  EXPECT_EQ(a.best->tolerance.powerPoints, b.best->tolerance.powerPoints);
}

TEST(SolverThreads, FourThreadsMeasureTheLuckOneMeasures) {
  std::optional<Shot> shot = designedShot(3);
  ASSERT_TRUE(shot);
  LevelReport a = checkShot(3, *shot, {1, false});
  LevelReport b = checkShot(3, *shot, {4, false});
  ASSERT_TRUE(a.designed);
  ASSERT_TRUE(b.designed);
  EXPECT_EQ(a.designed->tolerance.releaseFrames, b.designed->tolerance.releaseFrames);
  ASSERT_EQ(a.luck.powers.size(), b.luck.powers.size());
  for (size_t p = 0; p < a.luck.powers.size(); ++p) {
    EXPECT_EQ(a.luck.powers[p].tally.shots, b.luck.powers[p].tally.shots) << p;
    EXPECT_EQ(a.luck.powers[p].tally.wins, b.luck.powers[p].tally.wins) << p;
  }
}

}  // namespace
}  // namespace flagshot

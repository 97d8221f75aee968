// Every level file is a fair puzzle: its designed shot wins, replays in flagshot-sim, and
// leaves room to miss a little (aim, power and, where something moves, timing), while a blind
// full-power blast seldom wins.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "apps/flagshot-solve/solver.h"
#include "tests/solve/sim_replay.h"

namespace flagshot {
namespace {

class LevelFairness : public ::testing::TestWithParam<int> {};

TEST_P(LevelFairness, TheDesignedShotWinsWithRoomToSpareAndBlastingDoesNotPay) {
  int level = GetParam();
  std::optional<Shot> shot = designedShot(level);
  ASSERT_TRUE(shot) << "level" << level << ".tmj names no designed shot (property \"shot\")";
  LevelReport r = checkShot(level, *shot, {availableCpus(), false});
  ASSERT_TRUE(r.best) << "the designed shot does not win";
  for (const std::string& problem : r.problems()) ADD_FAILURE() << problem;
  EXPECT_TRUE(replayWins(level, *shot)) << "flagshot-sim does not agree that the shot wins";
}

INSTANTIATE_TEST_SUITE_P(Files, LevelFairness, ::testing::ValuesIn(allLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace flagshot
